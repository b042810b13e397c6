/*
 * Pixels are either owned or lent: `data_` points into `own_`, or at outside memory while `own_`
 * stays empty. Construction, assignment, resizing and viewing set size, vector and pointer
 * together, because pixel access goes through `data_` and `width_` unchecked. An owning surface
 * without pixels has a null `data_`.
 */
#include "Surface.h"

#include <algorithm>
#include <utility>

namespace sys {

Surface::Surface(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      own_(static_cast<std::size_t>(width_) * height_, fill),
      data_(own_.empty() ? nullptr : own_.data()) {}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      own_(other.data_, other.data_ + static_cast<std::size_t>(other.width_) * other.height_),
      data_(own_.empty() ? nullptr : own_.data()) {}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) {
    // The copy is complete before anything here changes, so a failed allocation leaves this
    // surface as it was.
    Surface copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      own_(std::move(other.own_)),
      data_(std::exchange(other.data_, nullptr)) {
  other.own_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    own_ = std::move(other.own_);
    other.own_.clear();
    // A moved vector hands over its buffer, so the old pointer still fits.
    data_ = std::exchange(other.data_, nullptr);
  }
  return *this;
}

void Surface::Resize(int width, int height, Rgb fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // A view of the same size goes on, since the surface must own its pixels afterwards.
  if (width == width_ && height == height_ && !IsView()) return;
  std::vector<Rgb> next(static_cast<std::size_t>(width) * height, fill);
  // From 4x3 to 6x2, 4 pixels in each of 2 rows are copied; the last 2 columns keep `fill`.
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::copy_n(data_ + static_cast<std::size_t>(y) * width_, w,
                next.data() + static_cast<std::size_t>(y) * width);
  own_ = std::move(next);
  data_ = own_.empty() ? nullptr : own_.data();
  width_ = width;
  height_ = height;
}

void Surface::View(std::uint32_t* memory, int width, int height) {
  own_.clear();
  own_.shrink_to_fit();
  data_ = memory;
  width_ = memory ? std::max(width, 0) : 0;
  height_ = memory ? std::max(height, 0) : 0;
}

}  // namespace sys
