// The BMP reader on any bytes, as a whole file and as the bare bitmap of an icon image: a picture
// or BmpError, never a read outside the bytes. A picture read must come back unchanged from a
// 24-bit copy written by WriteBmp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Bmp.h"

namespace {

bool SamePixels(const sys::Surface& a, const sys::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

void CheckRoundTrip(const sys::Bitmap& read) {
  const sys::Surface& pixels = read.pixels;
  if (pixels.Width() <= 0 || pixels.Height() <= 0 || pixels.Width() > sys::kMaxBitmapSide ||
      pixels.Height() > sys::kMaxBitmapSide)
    std::abort();
  const sys::Bitmap again = sys::ReadBmp(sys::WriteBmp(pixels, 24));
  if (!SamePixels(pixels, again.pixels)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  try {
    CheckRoundTrip(sys::ReadBmp(bytes));
  } catch (const sys::BmpError&) {
  }
  try {
    const sys::IconDib dib = sys::ReadIconDib(bytes);
    if (dib.pixelsEnd > size) std::abort();
  } catch (const sys::BmpError&) {
  }
  return 0;
}
