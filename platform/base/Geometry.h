#pragma once
// Points, sizes and rectangles in pixels. A Rect is half-open: right and bottom are one past the
// last pixel, as the classic window system counts them.
#include <algorithm>
#include <climits>
#include <cstdint>

namespace sys {

// The largest coordinate and size of a window or control: X11 holds a position in 16 signed bits
// and its servers make no picture wider or taller than that; no screen comes near it. Within it
// an edge (position plus size) and the distance between two edges stay far inside int.
constexpr int kMaxCoord = 32767;

// A result of wider arithmetic held within int.
constexpr int SaturateToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}
// A position held within the coordinate range.
constexpr int ClampCoord(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -kMaxCoord, kMaxCoord));
}
// A size held within the coordinate range; a negative one is empty.
constexpr int ClampExtent(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, kMaxCoord));
}

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(Size, Size) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // The far edges are held within int, so the rectangle's width is w, or less where the edge
  // would lie past the int range; it never overflows.
  static Rect FromSize(int x, int y, int w, int h) {
    return {x, y, SaturateToInt(std::int64_t{x} + w), SaturateToInt(std::int64_t{y} + h)};
  }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point TopLeft() const { return {left, top}; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect Offset(Point d) const { return Offset(d.x, d.y); }
  Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  Rect Union(const Rect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace sys
