#pragma once
// PNG output of a surface, for screenshots of windows in tests and tools: 8-bit RGB, no
// interlace, the image data in stored (uncompressed) deflate blocks. Pictures with transparency
// (icons) are written the same way with an alpha channel.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Surface.h"

namespace sys {

// The bytes of a PNG file showing `surface`. Throws std::invalid_argument for an empty surface,
// which PNG cannot express.
std::vector<unsigned char> EncodePng(const Surface& surface);

// The bytes of a PNG file with alpha showing `argb`: rows top-down of 0xAARRGGBB, not
// premultiplied. Throws std::invalid_argument for an empty image or a wrong number of pixels.
std::vector<unsigned char> EncodePngArgb(int width, int height,
                                         std::span<const std::uint32_t> argb);

// Writes EncodePng(surface) to `path`; throws std::runtime_error naming the path if it cannot.
void WritePng(const Surface& surface, const std::string& path);

}  // namespace sys
