/*
 * Manages a pixel buffer that is either owned in own_ or lent by a host, with data_ pointing at
 * whichever is in use. A non-null data_ with an empty own_ marks a view, so each change of memory
 * sets both together. Rows are reached through stride_, which lets Resize change the visible size
 * inside the same memory and fill only what that uncovers.
 */
#include "Surface.h"

#include <algorithm>
#include <utility>

#include "PixelRows.h"

namespace sys {

Surface::Surface(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      rows_(height_),
      own_(static_cast<std::size_t>(width_) * height_, fill),
      data_(own_.empty() ? nullptr : own_.data()) {}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      stride_(other.width_),
      rows_(other.height_),
      own_(static_cast<std::size_t>(other.width_) * other.height_),
      data_(own_.empty() ? nullptr : own_.data()) {
  // Row by row, because the original's rows may lie further apart than its width.
  for (int y = 0; y < height_; ++y) std::copy_n(other.Row(y), width_, Row(y));
}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) {
    // The copy is made first, so a failed allocation leaves this surface untouched.
    Surface copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Moving a vector hands over its buffer at the same address, so the data_ taken from `other` stays
// valid for owned pixels too.
Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0)),
      rows_(std::exchange(other.rows_, 0)),
      own_(std::move(other.own_)),
      data_(std::exchange(other.data_, nullptr)) {
  other.own_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    stride_ = std::exchange(other.stride_, 0);
    rows_ = std::exchange(other.rows_, 0);
    own_ = std::move(other.own_);
    other.own_.clear();
    data_ = std::exchange(other.data_, nullptr);
  }
  return *this;
}

void Surface::Resize(int width, int height, Rgb fill) {
  Resize(width, height, fill, {std::max(width, 0), std::max(height, 0)});
}

void Surface::Resize(int width, int height, Rgb fill, Size capacity) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  capacity = {std::max(capacity.cx, width), std::max(capacity.cy, height)};
  if (!IsView() && capacity == Capacity()) {
    const Size before{width_, height_};
    width_ = width;
    height_ = height;
    // Needs the new width_ and height_ already set. Shrinking from 100 to 80 columns and growing
    // back fills columns 80-99 again, so old pixels do not reappear.
    FillOutside(before, fill);
    return;
  }
  // Allocated before any member changes, as Row() below still needs the old data_ and stride_.
  std::vector<Rgb> next(static_cast<std::size_t>(capacity.cx) * capacity.cy, fill);
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::copy_n(Row(y), w, next.data() + static_cast<std::size_t>(y) * capacity.cx);
  own_ = std::move(next);
  data_ = own_.empty() ? nullptr : own_.data();
  width_ = width;
  height_ = height;
  stride_ = capacity.cx;
  rows_ = capacity.cy;
}

// `memory` must not point into this surface's own pixels, which are released here. Null memory
// gives an empty surface.
void Surface::View(std::uint32_t* memory, int width, int height, Size capacity) {
  own_.clear();
  own_.shrink_to_fit();
  data_ = memory;
  width_ = memory ? std::max(width, 0) : 0;
  height_ = memory ? std::max(height, 0) : 0;
  stride_ = memory ? std::max(capacity.cx, width_) : 0;
  rows_ = memory ? std::max(capacity.cy, height_) : 0;
}

void Surface::FillOutside(Size before, Rgb fill) {
  const int keptWidth = std::clamp(before.cx, 0, width_);
  const int keptHeight = std::clamp(before.cy, 0, height_);
  for (int y = 0; y < height_; ++y) {
    // Growing from 4x3 to 6x5 fills columns 4-5 in rows 0-2 and the whole of rows 3-4.
    const int from = y < keptHeight ? keptWidth : 0;
    if (from < width_) FillPixels(Row(y) + from, width_ - from, fill);
  }
}

}  // namespace sys
