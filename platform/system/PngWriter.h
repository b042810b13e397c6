#pragma once
// PNG output of a surface, for screenshots of windows in tests and tools: 8-bit RGB, no
// interlace, the image data in stored (uncompressed) deflate blocks.
#include <string>
#include <vector>

#include "Surface.h"

namespace sys {

// The bytes of a PNG file showing `surface`. Throws std::invalid_argument for an empty surface,
// which PNG cannot express.
std::vector<unsigned char> EncodePng(const Surface& surface);

// Writes EncodePng(surface) to `path`; throws std::runtime_error naming the path if it cannot.
void WritePng(const Surface& surface, const std::string& path);

}  // namespace sys
