/*
 * Checks the bitmap writer in two ways: by reading its output back and by comparing the bytes of
 * one small file. The first alone would miss a mistake that writer and reader share, which the
 * second can catch.
 */
#include <gtest/gtest.h>

#include "Bmp.h"

namespace {

// Widths 1 to 5 cover every row padding of 24-bit rows.
TEST(WriteBmp, RoundTripsThroughReadBmp) {
  for (int bits : {24, 32}) {
    for (int width = 1; width <= 5; ++width) {
      SCOPED_TRACE("bits " + std::to_string(bits) + ", width " + std::to_string(width));
      sys::Surface s(width, 3);
      // Red follows x and green follows y, so each pixel differs and a swapped row, column or
      // channel shows. All values stay within 0..255.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x)
          s.SetPixel(x, y, sys::MakeRgb(x * 50, y * 100, 255 - x - y));
      std::vector<unsigned char> file = sys::WriteBmp(s, bits);
      sys::Bitmap b = sys::ReadBmp(file);
      EXPECT_EQ(b.bitsPerPixel, bits);
      ASSERT_EQ(b.pixels.Width(), width);
      ASSERT_EQ(b.pixels.Height(), 3);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) EXPECT_EQ(b.pixels.Pixel(x, y), s.Pixel(x, y));
    }
  }
}

TEST(WriteBmp, WritesBottomUpWithTheFourthByteZero) {
  sys::Surface s(1, 2);
  s.SetPixel(0, 0, sys::MakeRgb(1, 2, 3));
  s.SetPixel(0, 1, sys::MakeRgb(4, 5, 6));
  std::vector<unsigned char> file = sys::WriteBmp(s, 32);
  ASSERT_EQ(file.size(), 14u + 40u + 8u);
  EXPECT_EQ(file[28], 32);  // biBitCount
  EXPECT_EQ(file[30], 0);   // BI_RGB
  // The pixels start at 14 + 40 = 54, each stored as blue, green, red and a zero.
  std::vector<unsigned char> pixels(file.begin() + 54, file.end());
  EXPECT_EQ(pixels, (std::vector<unsigned char>{6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST(WriteBmp, RefusesWhatItCannotWrite) {
  EXPECT_THROW(sys::WriteBmp(sys::Surface(2, 2), 16), sys::BmpError);
  EXPECT_THROW(sys::WriteBmp(sys::Surface(2, 2), 8), sys::BmpError);
  EXPECT_THROW(sys::WriteBmp(sys::Surface(), 24), sys::BmpError);
}

}  // namespace
