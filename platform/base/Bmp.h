#pragma once
// Device-independent bitmaps: reading .bmp files (and the bare bitmaps inside icons) into a
// surface, and writing a surface back as a .bmp file.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "Color.h"
#include "Surface.h"

namespace sys {

// A picture that cannot be read: the message says what is wrong with it.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Bitmap {
  Surface pixels;
  int bitsPerPixel = 0;
  bool monochrome = false;   // a 2-colour picture, 1 bit per pixel
  std::vector<Rgb> palette;  // the colour table of a 1, 4 or 8-bit picture; empty otherwise
};

// The largest width and height accepted, and the most pixels (64 MiB of surface, a 4096 x 4096
// picture or a 4K screen's), so that a damaged or hostile header cannot ask for gigabytes: a
// 1-bit file of 32 MiB would otherwise become a surface of 1 GiB.
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 4096LL * 4096;

// Reads a whole .bmp file: the file header, then a core (12-byte), info (40), V2 (52), V3 (56),
// V4 (108) or V5 (124) header; 1, 4 and 8 bits with a colour table, 16 and 32 bits plain or with
// bit masks, 24 bits; bottom-up or top-down. A pixel whose colour index lies beyond the colour
// table is an error rather than a guess. RLE and embedded JPEG or PNG are rejected. Throws
// BmpError for anything malformed and never reads outside `file`.
Bitmap ReadBmp(std::span<const unsigned char> file);

// A bitmap as icons store it: no file header, the pixels right after the colour table, and a
// header height that counts the colour rows and the mask rows together.
struct IconDib {
  Bitmap bitmap;          // the colour rows only
  std::size_t pixelsEnd;  // where the colour rows end in the input: the mask starts there
};
IconDib ReadIconDib(std::span<const unsigned char> dib);

// Writes a bottom-up, uncompressed .bmp with an info header; 24 or 32 bits per pixel (the fourth
// byte of each 32-bit pixel is 0).
std::vector<unsigned char> WriteBmp(const Surface& surface, int bitsPerPixel);

}  // namespace sys
