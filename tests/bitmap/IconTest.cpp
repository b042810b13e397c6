/*
 * Checks the icon reader, first on a small icon built byte by byte and then on the application's
 * own icon file. The small one has one palette colour per column and a mask, so the expected value
 * of a pixel follows from its coordinates. The broken files are that icon cut short, patched at
 * fixed offsets or rebuilt with another width, and for the last two a part of the error text tells
 * which check refused them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BmpBuilder.h"
#include "Icon.h"

namespace {

using bmptest::BuildIco;
using bmptest::Bytes;
using bmptest::DibSpec;

// An 8 x 8 icon of 4 bits: colour index = column, so column x shows palette[x]. The mask makes
// the top row and the left column transparent.
DibSpec EightByEight() {
  DibSpec s;
  s.width = 8;
  s.height = 8;
  s.bits = 4;
  for (int i = 0; i < 16; ++i) s.palette.push_back(sys::MakeRgb(i * 16, 255 - i * 16, i));
  // Each byte holds two columns, so the 8 pixels fill 4 bytes and need no padding. All rows are
  // equal, so only the mask can show whether rows are put the right way up.
  for (int y = 0; y < 8; ++y) s.pixels.insert(s.pixels.end(), {0x01, 0x23, 0x45, 0x67});
  return s;
}
Bytes EightByEightMask() {
  Bytes mask;
  // The mask is stored bottom row first, so y = 0 comes last. A set bit means transparent and the
  // highest bit is the leftmost pixel; 3 bytes pad each row to 4.
  for (int y = 7; y >= 0; --y)
    mask.insert(mask.end(), {static_cast<unsigned char>(y == 0 ? 0xFF : 0x80), 0, 0, 0});
  return mask;
}

TEST(ReadIco, AppliesTheMaskAndThePalette) {
  Bytes file = BuildIco(EightByEight(), EightByEightMask(), 8, 8);
  sys::IconImage icon = sys::ReadIco(file);
  ASSERT_EQ(icon.size, 8);
  ASSERT_EQ(icon.argb.size(), 64u);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // A masked pixel must be 0 in full, colour included. Elsewhere column 3, for example, gives
      // 0xFF30CF03.
      std::uint32_t want =
          (y == 0 || x == 0) ? 0 : 0xFF000000u | sys::MakeRgb(x * 16, 255 - x * 16, x);
      EXPECT_EQ(icon.argb[y * 8 + x], want) << "at " << x << ", " << y;
    }
  }
}

TEST(ReadIco, RejectsBrokenFiles) {
  Bytes good = BuildIco(EightByEight(), EightByEightMask(), 8, 8);
  ASSERT_NO_THROW(sys::ReadIco(good));
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(sys::ReadIco(prefix), sys::IconError) << "length " << n;
  }
  // The directory agrees with the shortened file, so the reads inside the image are what fails.
  for (std::size_t n = 0; n + 22 < good.size(); ++n) {
    Bytes prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(22 + n));
    // Bytes 14 and 15 are the low half of the image's length in the directory; n stays below 168,
    // so the upper half can stay 0.
    prefix[14] = n & 255;
    prefix[15] = n >> 8;
    EXPECT_THROW(sys::ReadIco(prefix), sys::IconError) << "image length " << n;
  }

  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  // Offsets below 22 are in the directory; 22 + 8 and 22 + 14 are the height and the bits per
  // pixel in the image's own header.
  auto patched = [&](std::size_t at, unsigned char value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  Bytes png = good;
  png[22] = 0x89;
  png[23] = 'P';
  png[24] = 'N';
  png[25] = 'G';
  DibSpec wide = EightByEight();
  // Rows of 16 pixels at 4 bits take 8 bytes, so the pixel data is complete, and the directory
  // below says 16 x 8 as well; only the shape is refused.
  wide.width = 16;
  wide.pixels.resize(8 * 8, 0);
  std::vector<Case> cases = {
      {"cursor", patched(2, 2), "cursor"},
      {"not an icon", patched(2, 7), "not an icon"},
      {"no images", patched(4, 0), "no images"},
      {"directory beyond the end", patched(4, 200), "truncated (directory)"},
      {"offset beyond the end", patched(18, 0xF0), "beyond the end"},
      {"directory size differs", patched(6, 16), "differs from the directory"},
      {"PNG image", png, "PNG"},
      {"not square", BuildIco(wide, Bytes(64, 0), 16, 8), "not square"},
      {"odd height", patched(22 + 8, 15), "even"},
      {"bad bits", patched(22 + 14, 3), "bits per pixel 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      sys::ReadIco(c.file);
      ADD_FAILURE() << "read without error";
    } catch (const sys::IconError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The application icon as the build draws it from shell/mainicon-16.txt, mainicon.txt and
// mainicon-48.txt: the same picture in each size, the 32 x 32 one where one image is asked for.
TEST(ReadIco, ReadsTheApplicationIconInItsThreeSizes) {
  std::ifstream in(std::string(BITMAP_PICTURES_DIR) + "/mainicon.ico", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra parentheses keep this from being read as the declaration of a function named file.
  Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(sys::ReadIco(file).size, 32);
  std::vector<sys::IconImage> images = sys::ReadIcoImages(file);
  ASSERT_EQ(images.size(), 3u);
  struct Case {
    int size;
    sys::Point outline, caption, client, shadow;
  };
  const Case cases[] = {
      {16, {0, 1}, {5, 2}, {7, 8}, {15, 8}},
      {32, {1, 2}, {10, 3}, {10, 15}, {30, 10}},
      {48, {1, 3}, {15, 5}, {15, 24}, {45, 20}},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    const sys::IconImage& icon = images[i];
    SCOPED_TRACE(c.size);
    ASSERT_EQ(icon.size, c.size);
    ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(c.size * c.size));
    auto at = [&](sys::Point p) { return icon.argb[p.y * c.size + p.x]; };
    EXPECT_EQ(at({0, 0}), 0u);
    EXPECT_EQ(at({c.size - 1, 0}), 0u);
    EXPECT_EQ(at(c.outline), 0xFF000000u);
    EXPECT_EQ(at(c.caption), 0xFF000080u);  // navy caption
    EXPECT_EQ(at(c.client), 0xFFFFFFFFu);   // white client area
    EXPECT_EQ(at(c.shadow), 0xFF808080u);   // grey shadow
    // The three blocks, left to right, below the text lines.
    std::vector<std::uint32_t> blocks;
    // Gives rows 12, 23 and 34 for the three sizes.
    const int row = c.size * 11 / 16 + 1;
    for (int x = 0; x < c.size; ++x) {
      const std::uint32_t p = at({x, row});
      // Other colours are skipped and a colour is added only when it differs from the last one
      // added, so a block many pixels wide counts once.
      if ((p == 0xFFFF0000u || p == 0xFF008000u || p == 0xFF0000FFu) &&
          (blocks.empty() || blocks.back() != p))
        blocks.push_back(p);
    }
    EXPECT_EQ(blocks, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF008000u, 0xFF0000FFu}));
    int transparent = 0;
    for (std::uint32_t p : icon.argb) transparent += (p >> 24) == 0;
    EXPECT_GT(transparent, c.size * c.size / 20);
  }
}

}  // namespace
