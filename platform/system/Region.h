#pragma once
// A set of pixels kept as disjoint rectangles: invalid areas, clip areas and damage. The windows
// here are few and simple, so a flat list beats a banded structure in both size and clarity.
#include <vector>

#include "Geometry.h"

namespace sys {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) { Add(r); }

  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }
  Rect Bounds() const;
  bool Contains(Point p) const;

  void Clear() { rects_.clear(); }
  void Add(const Rect& r);
  void Add(const Region& r);
  void Subtract(const Rect& r);
  void Intersect(const Rect& r);
  void Intersect(const Region& r);
  void Offset(int dx, int dy);

 private:
  std::vector<Rect> rects_;
};

}  // namespace sys
