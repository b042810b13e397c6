#include "Surface.h"

#include <algorithm>

namespace sys {

Surface::Surface(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::Resize(int width, int height, Rgb fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<Rgb> next(static_cast<std::size_t>(width) * height, fill);
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels_.data() + static_cast<std::size_t>(y) * width_, w,
                next.data() + static_cast<std::size_t>(y) * width);
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
}

}  // namespace sys
