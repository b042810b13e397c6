#pragma once
// A set of pixels: invalid areas, clip areas and damage. Kept in banded form, as display servers
// keep theirs: rectangles sorted top to bottom in bands of one top and bottom, left to right
// inside a band, none touching another of its band, and no two bands that touch with the same
// spans. So every set has exactly one list, operations sweep both lists once, and a part of
// the set is found by a binary search over the bands: a window with thousands of children keeps
// clip regions of thousands of rectangles.
//
// Rectangles added one at a time wait in a list of their own and join the bands together, at
// the next reading or once they outnumber the bands' rectangles: the damage of a paint cycle or
// the children of a window are then sorted into bands once, not one rectangle at a time.
#include <vector>

#include "Geometry.h"

namespace sys {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) { Add(r); }
  // The union of `rects`, in any order, overlapping or not.
  static Region FromRects(std::vector<Rect> rects);

  bool IsEmpty() const { return rects_.empty() && pending_.empty(); }
  // The banded rectangles, top to bottom and left to right.
  const std::vector<Rect>& Rects() const;
  Rect Bounds() const { return bounds_; }
  bool Contains(Point p) const;
  bool Intersects(const Rect& r) const;
  // Calls f(part) for each part of `r` inside the region, top to bottom.
  template <typename F>
  void ForEachPartOf(const Rect& r, F&& f) const;
  // The part of the region inside `r`.
  Region Clipped(const Rect& r) const;

  void Clear();
  void Add(const Rect& r);
  void Add(const Region& r);
  void Subtract(const Rect& r);
  void Subtract(const Region& r);
  void Intersect(const Rect& r);
  void Intersect(const Region& r);
  void Offset(int dx, int dy);

  friend bool operator==(const Region& a, const Region& b) { return a.Rects() == b.Rects(); }

 private:
  // Joins the waiting rectangles into the bands.
  void Normalize() const;
  // The first rectangle of the first band that reaches below `y`.
  std::size_t FirstBandBelow(int y) const;

  mutable std::vector<Rect> rects_;
  mutable std::vector<Rect> pending_;
  Rect bounds_;
};

template <typename F>
void Region::ForEachPartOf(const Rect& r, F&& f) const {
  if (r.IsEmpty() || bounds_.Intersect(r).IsEmpty()) return;
  Normalize();
  for (std::size_t i = FirstBandBelow(r.top); i < rects_.size() && rects_[i].top < r.bottom; ++i) {
    const Rect x = rects_[i].Intersect(r);
    if (!x.IsEmpty()) f(x);
  }
}

}  // namespace sys
