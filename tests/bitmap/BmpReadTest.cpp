/*
 * Checks the bitmap reader with files assembled byte by byte, so the expected pixels of the valid
 * layouts do not depend on the writer. One table pairs well-formed files with their top-down
 * pixels and palette size; it is used once for decoding and once with each file cut at each
 * shorter length. The other table mostly takes one small valid file, changes a detail and records
 * a part of the error text, which pins down the check that refuses the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Bmp.h"
#include "BmpBuilder.h"

namespace {

using bmptest::BuildBmp;
using bmptest::Bytes;
using bmptest::DibSpec;
using sys::MakeRgb;
using sys::Rgb;

constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kGreen = MakeRgb(0, 255, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kGrey = MakeRgb(128, 128, 128);

struct GoodCase {
  const char* name;
  Bytes file;
  int width;
  int height;
  int bits;
  std::vector<Rgb> pixels;  // top-down
  std::size_t paletteSize;
};

// A negative h marks rows stored top-down. The pixels are the stored rows, already padded to a
// multiple of 4 bytes, because the builder copies them unchanged.
DibSpec Spec(int w, int h, int bits, Bytes pixels) {
  DibSpec s;
  s.width = w;
  s.height = h;
  s.bits = static_cast<std::uint16_t>(bits);
  s.pixels = std::move(pixels);
  return s;
}

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  {
    // 1 bit, 3 x 2, bottom-up: the stored first row is the bottom one.
    DibSpec s = Spec(3, 2, 1, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0});
    s.palette = {kRed, kBlue};
    cases.push_back(
        {"1bpp bottom-up", BuildBmp(s), 3, 2, 1, {kRed, kBlue, kRed, kBlue, kRed, kBlue}, 2});
  }
  {
    // Three 4-bit pixels take a byte and a half, high half first: 0x01 0x20 gives indices 0, 1, 2
    // and the last half byte is unused.
    DibSpec s = Spec(3, -2, 4, {0x01, 0x20, 0, 0, 0x33, 0x10, 0, 0});
    s.palette = {kWhite, kRed, kGreen, kBlue};
    s.colorsUsed = 4;
    cases.push_back(
        {"4bpp top-down", BuildBmp(s), 3, 2, 4, {kWhite, kRed, kGreen, kBlue, kBlue, kRed}, 4});
  }
  {
    // biClrUsed of 3 limits the table; the gap before the pixels is skipped by the offset.
    DibSpec s = Spec(2, 2, 8, {2, 0, 0, 0, 1, 2, 0, 0});
    s.colorsUsed = 3;
    s.palette = {kGrey, kGreen, kBlue};
    cases.push_back({"8bpp colours used",
                     BuildBmp(s, std::nullopt, 6),
                     2,
                     2,
                     8,
                     {kGreen, kBlue, kBlue, kGrey},
                     3});
  }
  {
    // Rows of 2 x 3 bytes padded to 8.
    DibSpec s = Spec(2, 2, 24, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 128, 128, 128, 0, 0});
    cases.push_back({"24bpp padded rows", BuildBmp(s), 2, 2, 24, {kBlue, kGrey, kRed, kGreen}, 0});
  }
  {
    DibSpec s = Spec(2, 1, 32, {0, 0, 255, 0xAB, 255, 255, 255, 0xFF});
    cases.push_back({"32bpp fourth byte ignored", BuildBmp(s), 2, 1, 32, {kRed, kWhite}, 0});
  }
  {
    // Read as little-endian numbers, the pixels are 0xFF000000 and 0x00FF0000: full red and full
    // green under the masks below. A reader that kept the default byte order would get both wrong.
    DibSpec s = Spec(2, 1, 32, {0, 0, 0, 255, 0, 0, 255, 0});
    s.compression = 3;
    s.masks = {0xFF000000, 0x00FF0000, 0x0000FF00};
    cases.push_back({"32bpp bit masks", BuildBmp(s), 2, 1, 32, {kRed, kGreen}, 0});
  }
  {
    // 5-5-5 by default: 0x7C00 is full red, 0x001F full blue.
    DibSpec s = Spec(2, 1, 16, {0x00, 0x7C, 0x1F, 0x00});
    cases.push_back({"16bpp 555", BuildBmp(s), 2, 1, 16, {kRed, kBlue}, 0});
  }
  {
    // 5-6-5 masks: 0x07E0 is full green; 0x8410 is half of each channel.
    DibSpec s = Spec(2, 1, 16, {0xE0, 0x07, 0x10, 0x84});
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // Channels are stretched to 0..255, so 16 of 31 becomes 132 and 32 of 63 becomes 130; a plain
    // shift would leave 128 in all three.
    cases.push_back({"16bpp 565", BuildBmp(s), 2, 1, 16, {kGreen, MakeRgb(132, 130, 132)}, 0});
  }
  {
    // The masks lie within the 124-byte header, so the pixels start right after it. Both pixels
    // have 0 under the fourth mask, yet their colours must come out unchanged.
    DibSpec s = Spec(1, 2, 32, {0, 255, 0, 0, 255, 0, 0, 0});
    s.headerSize = 124;
    s.compression = 3;
    s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    cases.push_back({"V5 header masks", BuildBmp(s), 1, 2, 32, {kBlue, kGreen}, 0});
  }
  {
    DibSpec s = Spec(1, -2, 24, {255, 255, 255, 0, 0, 0, 255, 0});
    s.headerSize = 108;
    cases.push_back({"V4 header top-down", BuildBmp(s), 1, 2, 24, {kWhite, kRed}, 0});
  }
  {
    // The 12-byte header has no field for the number of colours, so the table has all 16 entries,
    // each of 3 bytes instead of 4.
    DibSpec s = Spec(2, 2, 4, {0x01, 0, 0, 0, 0x10, 0, 0, 0});
    s.headerSize = 12;
    s.palette.assign(16, kGrey);
    s.palette[1] = kRed;
    cases.push_back({"core header", BuildBmp(s), 2, 2, 4, {kRed, kGrey, kGrey, kRed}, 16});
  }
  return cases;
}

TEST(ReadBmp, DecodesEachLayout) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    sys::Bitmap b;
    ASSERT_NO_THROW(b = sys::ReadBmp(c.file));
    // The sizes are asserted before the loop, since a wrong one could take the coordinates below
    // outside the decoded surface.
    ASSERT_EQ(b.pixels.Width(), c.width);
    ASSERT_EQ(b.pixels.Height(), c.height);
    EXPECT_EQ(b.bitsPerPixel, c.bits);
    EXPECT_EQ(b.monochrome, c.bits == 1);
    EXPECT_EQ(b.palette.size(), c.paletteSize);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(b.pixels.Pixel(x, y), c.pixels[y * c.width + x]) << "at " << x << ", " << y;
  }
}

// A valid 4-bit file of 3 x 2 pixels: every broken file below is a small change to it.
DibSpec SmallSpec() {
  // The indices are 0, 1, 2 in the bottom row and 1, 2, 0 in the top one. The file is 14 + 40 + 12
  // + 8 = 74 bytes with its pixels at 66, which the offset cases rely on.
  DibSpec s = Spec(3, 2, 4, {0x01, 0x20, 0, 0, 0x12, 0x00, 0, 0});
  s.palette = {kWhite, kRed, kGreen};
  s.colorsUsed = 3;
  return s;
}

struct BrokenCase {
  std::string name;
  Bytes file;
  std::string message;  // a part of the error text
};

std::vector<BrokenCase> BrokenCases() {
  std::vector<BrokenCase> cases;
  // Each change gets a fresh SmallSpec, and BuildBmp works out the lengths and the pixel offset
  // after the change, so the cases stay independent.
  auto with = [&](std::string name, auto change, std::string message) {
    DibSpec s = SmallSpec();
    change(s);
    cases.push_back({std::move(name), BuildBmp(s), std::move(message)});
  };
  cases.push_back({"empty", {}, "bad signature"});
  Bytes wrongMagic = BuildBmp(SmallSpec());
  wrongMagic[1] = 'A';
  cases.push_back({"magic BA", wrongMagic, "bad signature"});
  cases.push_back({"magic only", {'B', 'M'}, "truncated (file header)"});
  // BuildDib fills the header up to the stated size, so the size itself is refused and not a lack
  // of bytes.
  with(
      "header size 41", [](DibSpec& s) { s.headerSize = 41; }, "unsupported header size 41");
  with(
      "header size 64", [](DibSpec& s) { s.headerSize = 64; }, "unsupported header size 64");
  with(
      "width 0", [](DibSpec& s) { s.width = 0; }, "zero or negative size");
  with(
      "height 0", [](DibSpec& s) { s.height = 0; }, "zero or negative size");
  with(
      "negative width", [](DibSpec& s) { s.width = -3; }, "zero or negative size");
  with(
      "width too large", [](DibSpec& s) { s.width = 16385; }, "exceeds 16384");
  with(
      "height too large", [](DibSpec& s) { s.height = -16385; }, "exceeds 16384");
  // -INT_MIN does not fit an int, so plain negation cannot give the magnitude; the file must still
  // end in the size message.
  with(
      "height INT_MIN", [](DibSpec& s) { s.height = INT_MIN; }, "exceeds 16384");
  // Within the side limit but more pixels than a surface may have: refused before any allocation,
  // whether all of its 2 MiB of 1-bit rows are there or only the first bytes.
  auto manyPixels = [](int width, int height, bool rows) {
    // Copies the three arguments, because the returned function runs after this call has ended. A
    // 1-bit row is rounded up to 4 bytes: 4097 columns take 516 bytes, 4096 take 512.
    return [=](DibSpec& s) {
      s.width = width;
      s.height = height;
      s.bits = 1;
      s.colorsUsed = 2;
      s.palette = {kWhite, kRed};
      s.pixels.assign(rows ? static_cast<std::size_t>((width + 31) / 32 * 4) * height : 4, 0);
    };
  };
  with("one column past the pixel bound", manyPixels(4097, 4096, true),
       "4097 x 4096 exceeds 16777216 pixels");
  with("both sides at their limit", manyPixels(16384, 16384, false), "exceeds 16777216 pixels");
  // At the bound the size is accepted: this one fails only for want of its rows.
  with("at the pixel bound, short", manyPixels(4096, 4096, false), "truncated (pixel data)");
  with(
      "3 bits", [](DibSpec& s) { s.bits = 3; }, "unsupported bits per pixel 3");
  with(
      "0 bits", [](DibSpec& s) { s.bits = 0; }, "unsupported bits per pixel 0");
  with(
      "64 bits", [](DibSpec& s) { s.bits = 64; }, "unsupported bits per pixel 64");
  with(
      "two planes", [](DibSpec& s) { s.planes = 2; }, "plane count");
  with(
      "RLE8", [](DibSpec& s) { s.compression = 1; }, "RLE");
  with(
      "RLE4", [](DibSpec& s) { s.compression = 2; }, "RLE");
  with(
      "JPEG", [](DibSpec& s) { s.compression = 4; }, "JPEG or PNG");
  with(
      "compression 9", [](DibSpec& s) { s.compression = 9; }, "unknown compression 9");
  with(
      "bit masks at 4 bits", [](DibSpec& s) { s.compression = 3; }, "16 or 32 bits");
  // Seventeen entries would also run past the end of the file; the expected text requires the
  // limit of 16 to be checked first.
  with(
      "table too large", [](DibSpec& s) { s.colorsUsed = 17; }, "17 entries for 4 bits");
  with(
      "index beyond table",
      [](DibSpec& s) {
        s.colorsUsed = 2;
        s.palette.resize(2);
      },
      "uses colour 2 beyond the colour table of 2");
  // A table of 16 entries would end at byte 14 + 40 + 64 = 118, but the file ends at 66.
  with(
      "table beyond the end",
      [](DibSpec& s) {
        s.colorsUsed = 16;
        s.pixels.clear();
      },
      "truncated (colour table)");
  with(
      "rows missing", [](DibSpec& s) { s.height = 3; }, "truncated (pixel data)");
  with(
      "mask with a hole",
      [](DibSpec& s) {
        s.bits = 32;
        s.compression = 3;
        s.masks = {0x00FF00FF, 0x0000FF00, 0xFF};
        s.palette.clear();
        s.colorsUsed = 0;
        s.pixels.assign(24, 0);
      },
      "not contiguous");
  // 0x1F0000 is one unbroken run, but it starts at bit 16, above the highest bit of a 16-bit
  // pixel. Two rows of 6 bytes padded to 8 make the 16 bytes of pixels.
  with(
      "16-bit mask too wide",
      [](DibSpec& s) {
        s.bits = 16;
        s.compression = 3;
        s.masks = {0x1F0000, 0x07E0, 0x1F};
        s.palette.clear();
        s.colorsUsed = 0;
        s.pixels.assign(16, 0);
      },
      "exceeds 16 bits");
  with(
      "masks beyond the end",
      [](DibSpec& s) {
        s.bits = 32;
        s.compression = 3;
        s.palette.clear();
        s.colorsUsed = 0;
        s.pixels.clear();
      },
      "truncated (bit masks)");
  cases.push_back({"offset inside the headers", BuildBmp(SmallSpec(), 20), "inside the headers"});
  cases.push_back({"offset beyond the end", BuildBmp(SmallSpec(), 5000), "beyond the end"});
  // As a signed 32-bit number this offset is -16, so the expected message needs an unsigned or
  // wider comparison.
  cases.push_back({"offset near 4 GiB", BuildBmp(SmallSpec(), 0xFFFFFFF0u), "beyond the end"});
  return cases;
}

TEST(ReadBmp, RejectsBrokenFilesWithAClearMessage) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    try {
      sys::ReadBmp(c.file);
      ADD_FAILURE() << "read without error";
    } catch (const sys::BmpError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ReadBmp, RejectsEveryTruncationOfAValidFile) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    // Where a file ends in row padding, a cut that removes only padding has to be refused too: the
    // 70-byte 1-bit file has no pixel bits in its last 3 bytes.
    for (std::size_t n = 0; n < c.file.size(); ++n) {
      // A copy of exactly n bytes, so that AddressSanitizer sees any read past them.
      Bytes prefix(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(sys::ReadBmp(prefix), sys::BmpError) << "length " << n;
    }
  }
}

}  // namespace
