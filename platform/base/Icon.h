#pragma once
// Icons: reading a .ico file into a square picture with one-bit transparency, as the window
// icon of an application is handed to the desktop.
#include <cstdint>
#include <span>
#include <vector>

#include "Bmp.h"

namespace sys {

// An icon file that cannot be read.
class IconError : public BmpError {
 public:
  using BmpError::BmpError;
};

struct IconImage {
  int size = 0;                     // width and height
  std::vector<std::uint32_t> argb;  // rows top-down, 0xAARRGGBB; alpha is 0 or 255
};

// Reads a .ico file. Of several images the 32 x 32 one is taken (else the first). The image is a
// bitmap of 1, 4, 8, 24 or 32 bits followed by its AND mask; a pixel whose mask bit is set is
// transparent and comes out as 0. Images stored as PNG are rejected. Throws IconError.
IconImage ReadIco(std::span<const unsigned char> file);
// Reads every image of a .ico file, in the file's order (an application icon holds one per size
// the desktop may show). Throws IconError if any of them cannot be read.
std::vector<IconImage> ReadIcoImages(std::span<const unsigned char> file);

}  // namespace sys
