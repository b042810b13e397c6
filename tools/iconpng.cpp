// Build-time tool: writes one size of an application icon as a PNG with transparency, for the
// desktop's icon theme, from the very .ico the program carries as its window icon.
//
//   iconpng <in.ico> <size> <out.png>
//
// The output is written whole or not at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Icon.h"
#include "PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: iconpng <in.ico> <size> <out.png>\n";
    return 2;
  }
  const std::string inPath = argv[1];
  const std::string outPath = argv[3];
  const int size = std::atoi(argv[2]);
  try {
    std::ifstream in(inPath, std::ios::binary);
    if (!in) throw std::runtime_error(inPath + ": cannot open");
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<unsigned char> png;
    for (const sys::IconImage& image : sys::ReadIcoImages(file))
      if (image.size == size) png = sys::EncodePngArgb(size, size, image.argb);
    if (png.empty())
      throw std::runtime_error(inPath + ": no image of " + std::string(argv[2]) + " pixels");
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
