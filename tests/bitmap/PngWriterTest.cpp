/*
 * Encodes small pictures as PNG and checks them from outside and inside. ImageMagick's commands
 * decode or verify files written to the temporary folder, and its text listing is parsed into a
 * map keyed by "x,y" for comparison with the source pixels. Those tests skip themselves where the
 * convert command is not ImageMagick's, leaving the header bytes and the errors, which are checked
 * in process, as the part that runs everywhere.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "PngWriter.h"

namespace {

// The pipeline's status is that of grep, so a different program that happens to be called convert
// does not count.
bool HaveImageMagick() {
  return std::system("convert -version 2>/dev/null | grep -q ImageMagick") == 0;
}

// Every pixel as ImageMagick decodes it, keyed by "x,y", as 0x00RRGGBB.
std::map<std::string, sys::Rgb> DecodeWithImageMagick(const std::string& path) {
  std::map<std::string, sys::Rgb> pixels;
  std::string command = "convert '" + path + "' -depth 8 txt:- 2>&1";
  // With pclose as its deleter the pipe is closed on each way out; a null pipe is never passed to
  // it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return pixels;
  char line[256];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::string s = line;
    std::size_t colon = s.find(':');
    std::size_t hash = s.find('#');
    // The listing opens with a line starting with '#', which is skipped, as is any line lacking a
    // colon or a hash. A pixel line such as "2,1: (14,13,2) #0E0D02" gives the key "2,1" and the
    // value 0x0E0D02.
    if (s[0] == '#' || colon == std::string::npos || hash == std::string::npos) continue;
    pixels[s.substr(0, colon)] =
        static_cast<sys::Rgb>(std::stoul(s.substr(hash + 1, 6), nullptr, 16));
  }
  return pixels;
}

// The process id separates concurrent runs, and the name separates the tests within one run.
std::filesystem::path TempPng(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("bitmap_tests_") + std::to_string(getpid()) + "_" + name + ".png");
}

// Sizes: a tiny picture, and one whose image data needs several stored deflate blocks.
TEST(PngWriter, ImageMagickReadsTheColours) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  // A stored deflate block holds at most 65535 bytes. At 200 x 150 a row takes 1 filter byte and
  // 600 colour bytes, so the data is 601 * 150 = 90150 bytes and cannot fit in one.
  for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 150}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    sys::Surface s(w, h);
    // Some arguments pass 255, such as 199 * 7 = 1393. The comparison below reads the surface
    // back, so it expects the colour actually stored.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.SetPixel(x, y, sys::MakeRgb(x * 7, y * 13, (x * y) % 256));
    std::filesystem::path path = TempPng("colours");
    sys::WritePng(s, path.string());
    std::map<std::string, sys::Rgb> decoded = DecodeWithImageMagick(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(w * h));
    // Mismatches are counted so that a broken encoder gives one failure instead of up to 30000. A
    // missing key would read as black, which is why the map's size is checked first.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        wrong += decoded[std::to_string(x) + "," + std::to_string(y)] != s.Pixel(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PngWriter, PassesImageMagickChecks) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  sys::Surface s(70, 400, sys::MakeRgb(10, 20, 30));
  std::filesystem::path path = TempPng("identify");
  sys::WritePng(s, path.string());
  // identify -regard-warnings fails on a CRC or Adler-32 mismatch that a plain read would forgive.
  std::string command = "identify -regard-warnings -format '%w %h %m' '" + path.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char out[256] = {};
  ASSERT_TRUE(std::fgets(out, sizeof out, pipe.get()));
  // Releasing the pointer first makes this the one pclose call. Its result carries the exit status
  // of identify, which the deleter would have thrown away.
  EXPECT_EQ(pclose(pipe.release()), 0) << out;
  std::filesystem::remove(path);
  EXPECT_STREQ(out, "70 400 PNG");
}

// Icons for the desktop's theme: the alpha channel comes through as it was, unpremultiplied.
TEST(PngWriter, ImageMagickReadsColoursWithAlpha) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  // Partly transparent values show whether colours were premultiplied: 0x80FF0000 must come back
  // with red FF, not 80.
  const std::vector<std::uint32_t> argb = {0xFF102030, 0x00000000, 0x80FF0000,
                                           0x4000FF00, 0xFFFFFFFF, 0x01010101};
  std::filesystem::path path = TempPng("alpha");
  {
    const std::vector<unsigned char> png = sys::EncodePngArgb(3, 2, argb);
    // The enclosing block ends the file's life, so everything is flushed and closed before convert
    // opens it.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    ASSERT_TRUE(out);
    ASSERT_EQ(std::fwrite(png.data(), 1, png.size(), out.get()), png.size());
  }
  std::string command = "convert '" + path.string() + "' -depth 8 txt:- 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::map<std::string, std::string> decoded;  // "x,y" -> "#RRGGBBAA"
  char line[256];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::string text = line;
    const std::size_t colon = text.find(':');
    const std::size_t hash = text.find('#');
    if (text[0] == '#' || colon == std::string::npos || hash == std::string::npos) continue;
    // Nine characters are the hash and eight hex digits, alpha last.
    decoded[text.substr(0, colon)] = text.substr(hash, 9);
  }
  std::filesystem::remove(path);
  ASSERT_EQ(decoded.size(), argb.size());
  for (int i = 0; i < 6; ++i) {
    char want[16];
    // Alpha moves from the top byte to the end: 0x80FF0000 becomes "#FF000080".
    std::snprintf(want, sizeof want, "#%06X%02X", argb[i] & 0xFFFFFF, argb[i] >> 24);
    EXPECT_EQ(decoded[std::to_string(i % 3) + "," + std::to_string(i / 3)], want) << i;
  }
  // Nine pixels are asked for but six are given; the next call has no pixels at all.
  EXPECT_THROW(sys::EncodePngArgb(3, 3, argb), std::invalid_argument);
  EXPECT_THROW(sys::EncodePngArgb(0, 0, {}), std::invalid_argument);
}

TEST(PngWriter, EncodesSignatureHeaderAndEnd) {
  std::vector<unsigned char> png = sys::EncodePng(sys::Surface(2, 1));
  const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature 8, IHDR 25 (length 4, type 4, data 13, CRC 4) and IEND 12. The size must be greater
  // because image data lies between, and the slices below rely on it.
  ASSERT_GT(png.size(), 8u + 25u + 12u);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // IHDR: 13 bytes, 2 x 1, 8 bits, RGB.
  EXPECT_EQ(std::vector<unsigned char>(png.begin() + 8, png.begin() + 33),
            (std::vector<unsigned char>{0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,    0,    0,    2,   0,
                                        0, 0, 1, 8,  2,   0,   0,   0,   0x7B, 0x40, 0xE8, 0xDD}));
  // The empty IEND chunk has a fixed CRC.
  EXPECT_EQ(std::vector<unsigned char>(png.end() - 12, png.end()),
            (std::vector<unsigned char>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngWriter, ReportsErrors) {
  EXPECT_THROW(sys::EncodePng(sys::Surface()), std::invalid_argument);
  try {
    sys::WritePng(sys::Surface(1, 1), "/nonexistent-folder/x.png");
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/x.png"), std::string::npos);
  }
}

}  // namespace
