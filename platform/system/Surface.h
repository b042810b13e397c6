#pragma once
// A 32-bit pixel buffer (0x00RRGGBB, rows top-down). Top-level windows paint into one; so do
// off-screen images and the headless host's screen. A surface owns its pixels, or views memory a
// host lends it (the shared segment the display reads from), so that presenting needs no copy.
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Geometry.h"

namespace sys {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Rgb fill = 0);
  // Copies always own their pixels, whatever the original does.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Resizing keeps the pixels that stay inside; new pixels get `fill`. The surface then owns its
  // pixels.
  void Resize(int width, int height, Rgb fill = 0);
  // Views `memory` (width x height pixels, kept alive by its lender) instead of owning pixels.
  void View(std::uint32_t* memory, int width, int height);
  bool IsView() const { return data_ && own_.empty(); }

  Rgb Pixel(int x, int y) const { return data_[static_cast<std::size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgb c) { data_[static_cast<std::size_t>(y) * width_ + x] = c; }
  Rgb* Row(int y) { return data_ + static_cast<std::size_t>(y) * width_; }
  const Rgb* Row(int y) const { return data_ + static_cast<std::size_t>(y) * width_; }
  std::uint32_t* Data() { return data_; }
  const std::uint32_t* Data() const { return data_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> own_;
  Rgb* data_ = nullptr;
};

}  // namespace sys
