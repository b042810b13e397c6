// Build-time tool: writes one size of an application icon as a PNG with transparency, for the
// desktop's icon theme, from the very .ico the program carries as its window icon.
//
//   iconpng <in.ico> <size> <out.png>             the .ico's own image of that size
//   iconpng <in.ico> <size> <out.png> <from>      its image of <from> pixels, each pixel drawn as
//                                                 a square block (<size> a whole multiple of it)
//
// The larger sizes software centres want are block copies rather than smoothed: the pictures are
// pixel art, and a filter would blur their one-pixel outlines. The output is written whole or not
// at all.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Icon.h"
#include "PngWriter.h"

namespace {

// The largest side written: far beyond any icon theme's sizes, and small enough that the
// picture's pixel count cannot overflow.
constexpr int kMaxSize = 1024;

int ParseSize(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > kMaxSize)
    throw std::runtime_error("\"" + text + "\" is no size from 1 to " + std::to_string(kMaxSize) +
                             " pixels");
  return value;
}

// Each source pixel becomes a factor x factor block.
std::vector<std::uint32_t> ScaleBlocks(const sys::IconImage& image, int factor) {
  const int size = image.size * factor;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      argb[static_cast<std::size_t>(y) * size + x] =
          image.argb[static_cast<std::size_t>(y / factor) * image.size + x / factor];
  return argb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: iconpng <in.ico> <size> <out.png> [<from size>]\n";
    return 2;
  }
  const std::string inPath = argv[1];
  const std::string outPath = argv[3];
  try {
    const int size = ParseSize(argv[2]);
    const int from = argc == 5 ? ParseSize(argv[4]) : size;
    if (size % from != 0)
      throw std::runtime_error(std::to_string(size) + " pixels are no whole multiple of " +
                               std::to_string(from));
    std::ifstream in(inPath, std::ios::binary);
    if (!in) throw std::runtime_error(inPath + ": cannot open");
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<unsigned char> png;
    for (const sys::IconImage& image : sys::ReadIcoImages(file))
      if (image.size == from) png = sys::EncodePngArgb(size, size, ScaleBlocks(image, size / from));
    if (png.empty())
      throw std::runtime_error(inPath + ": no image of " + std::to_string(from) + " pixels");
    const std::string tmpPath = outPath + ".tmp";
    {
      std::ofstream out(tmpPath, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
      if (!out) throw std::runtime_error(outPath + ": cannot write");
    }
    std::filesystem::rename(tmpPath, outPath);
  } catch (const std::exception& e) {
    std::cerr << "iconpng: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
