/*
 * Does set arithmetic on pixel areas by cutting rectangles against each other. The rectangles of a
 * region never overlap, and each operation here preserves that: Add cuts away what is already
 * covered before appending the rest. Neighbouring pieces are not merged, so repeated cutting can
 * lengthen the list.
 */
#include "Region.h"

namespace sys {
namespace {

// Appends the parts of `a` outside `b` (at most four rectangles).
void AppendDifference(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  const Rect x = a.Intersect(b);
  if (x.IsEmpty()) {
    out.push_back(a);
    return;
  }
  // The strips above and below take the full width of `a`, those beside only the height of the
  // overlap, so no two share a pixel. Cutting {3, 3, 6, 6} out of {0, 0, 10, 10} gives {0, 0, 10,
  // 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and {6, 3, 10, 6}.
  if (a.top < x.top) out.push_back({a.left, a.top, a.right, x.top});
  if (x.bottom < a.bottom) out.push_back({a.left, x.bottom, a.right, a.bottom});
  if (a.left < x.left) out.push_back({a.left, x.top, x.left, x.bottom});
  if (x.right < a.right) out.push_back({x.right, x.top, a.right, x.bottom});
}

}  // namespace

Rect Region::Bounds() const {
  Rect b;
  for (const Rect& r : rects_) b = b.Union(r);
  return b;
}

bool Region::Contains(Point p) const {
  for (const Rect& r : rects_)
    if (r.Contains(p)) return true;
  return false;
}

void Region::Add(const Rect& r) {
  if (r.IsEmpty()) return;
  // Keep the list disjoint: add only the parts of r not yet covered.
  std::vector<Rect> pieces{r};
  for (const Rect& have : rects_) {
    std::vector<Rect> next;
    for (const Rect& p : pieces) AppendDifference(p, have, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& r) {
  for (const Rect& x : r.rects_) Add(x);
}

void Region::Subtract(const Rect& r) {
  if (r.IsEmpty()) return;
  std::vector<Rect> next;
  for (const Rect& have : rects_) AppendDifference(have, r, next);
  rects_.swap(next);
}

void Region::Intersect(const Rect& r) {
  std::vector<Rect> next;
  for (const Rect& have : rects_) {
    const Rect x = have.Intersect(r);
    if (!x.IsEmpty()) next.push_back(x);
  }
  rects_.swap(next);
}

void Region::Intersect(const Region& other) {
  std::vector<Rect> next;
  // Overlaps of different pairs are disjoint because both lists are, so they need no further
  // cutting.
  for (const Rect& a : rects_)
    for (const Rect& b : other.rects_) {
      const Rect x = a.Intersect(b);
      if (!x.IsEmpty()) next.push_back(x);
    }
  rects_.swap(next);
}

void Region::Offset(int dx, int dy) {
  for (Rect& r : rects_) r = r.Offset(dx, dy);
}

}  // namespace sys
