#pragma once
// A 32-bit pixel buffer (0x00RRGGBB, rows top-down). Top-level windows paint into one; so do
// off-screen images and the headless host's screen.
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Geometry.h"

namespace sys {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Rgb fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Resizing keeps the pixels that stay inside; new pixels get `fill`.
  void Resize(int width, int height, Rgb fill = 0);

  Rgb Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgb c) { pixels_[static_cast<std::size_t>(y) * width_ + x] = c; }
  Rgb* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Rgb* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::uint32_t* Data() { return pixels_.data(); }
  const std::uint32_t* Data() const { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace sys
