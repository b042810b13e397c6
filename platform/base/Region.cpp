/*
 * Keeps a set of pixels as banded rectangles, with additions waiting in pending_ until a read
 * needs them. The set operations run through Combine, which sweeps two banded lists from top to
 * bottom, or through ClipBands when one side is a single rectangle; both write through BandWriter,
 * which restores the banded form. Normalize sorts the waiting rectangles, unites them by halves
 * and merges them into rects_. It must run before rects_ is searched or combined, while bounds_ is
 * kept current at each change, so that many calls are answered from it alone.
 */
#include "Region.h"

#include <algorithm>
#include <climits>
#include <span>

namespace sys {
namespace {

// In rows that only one list covers, Union keeps the spans of either, Subtract keeps those of the
// first list, and Intersect keeps none.
enum class Op { Union, Subtract, Intersect };

// Shared edges count as covered, so a rectangle covers itself.
bool Covers(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Writes bands in banded form: spans of a band come left to right, and a band that touches the
// one before it with the same spans joins it.
class BandWriter {
 public:
  explicit BandWriter(std::vector<Rect>& out) : out_(out) {}

  // Each band is written as Begin, its spans, then End. start_ marks where its rectangles begin in
  // out_, so End can compare them with the band before.
  void Begin(int top, int bottom) {
    top_ = top;
    bottom_ = bottom;
    start_ = out_.size();
  }
  // Spans come in order of their left edges; one that reaches the last of the band merges with
  // it.
  void Span(int left, int right) {
    if (left >= right) return;
    // Spans that only touch merge too: 0-10 followed by 10-15 becomes 0-15. Without this one set
    // could have two different lists, and operator== compares lists.
    if (out_.size() > start_ && out_.back().right >= left) {
      out_.back().right = std::max(out_.back().right, right);
      return;
    }
    out_.push_back({left, top_, right, bottom_});
  }
  void End() {
    const std::size_t n = out_.size() - start_;
    // A band without spans leaves previous_ alone. The next band then starts lower than the
    // previous one ends, so the two do not join across the gap.
    if (n == 0) return;
    if (previousCount_ == n && out_[previous_].bottom == top_ &&
        std::equal(
            out_.begin() + previous_, out_.begin() + start_, out_.begin() + start_,
            [](const Rect& a, const Rect& b) { return a.left == b.left && a.right == b.right; })) {
      // The previous band is stretched down over this one and the new copies are dropped. Rows 0-5
      // and 5-8 with equal spans become one band 0-8.
      for (std::size_t i = previous_; i < start_; ++i) out_[i].bottom = bottom_;
      out_.resize(start_);
      return;
    }
    previous_ = start_;
    previousCount_ = n;
  }

 private:
  std::vector<Rect>& out_;
  int top_ = 0, bottom_ = 0;
  std::size_t start_ = 0;
  std::size_t previous_ = 0, previousCount_ = 0;
};

// The end of the band that starts at `i`.
std::size_t BandEnd(const std::vector<Rect>& v, std::size_t i) {
  // Reads v[i] at once, so `i` must be a valid index.
  const int top = v[i].top;
  while (i < v.size() && v[i].top == top) ++i;
  return i;
}

void CopySpans(BandWriter& w, const Rect* a, const Rect* aEnd) {
  for (; a != aEnd; ++a) w.Span(a->left, a->right);
}

// Merges two sorted runs by left edge, because Span can only join a span to the last one written.
void UnionSpans(BandWriter& w, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd) {
  while (a != aEnd || b != bEnd) {
    const Rect* next = (b == bEnd || (a != aEnd && a->left <= b->left)) ? a++ : b++;
    w.Span(next->left, next->right);
  }
}

// For a span 0-10 minus 2-4 and 6-12, this writes 0-2, then 4-6, and `left` ends at 12, so nothing
// follows.
void SubtractSpans(BandWriter& w, const Rect* a, const Rect* aEnd, const Rect* b,
                   const Rect* bEnd) {
  for (; a != aEnd; ++a) {
    int left = a->left;
    while (b != bEnd && b->right <= left) ++b;
    // A second cursor looks ahead, because a span of b that reaches past this span of a may also
    // cut the next one; b itself only moves past spans that lie wholly to the left.
    for (const Rect* k = b; k != bEnd && k->left < a->right && left < a->right; ++k) {
      if (k->left > left) w.Span(left, k->left);
      left = std::max(left, k->right);
    }
    if (left < a->right) w.Span(left, a->right);
  }
}

void IntersectSpans(BandWriter& w, const Rect* a, const Rect* aEnd, const Rect* b,
                    const Rect* bEnd) {
  while (a != aEnd && b != bEnd) {
    w.Span(std::max(a->left, b->left), std::min(a->right, b->right));
    // The span that ends first can meet nothing further, so only that one advances. Pairs that do
    // not overlap give left >= right, which Span drops.
    if (a->right < b->right)
      ++a;
    else
      ++b;
  }
}

// One sweep down both banded lists: each stretch of rows where the bands of both stay the same
// becomes one band of the result.
std::vector<Rect> Combine(const std::vector<Rect>& a, const std::vector<Rect>& b, Op op) {
  std::vector<Rect> out;
  out.reserve(op == Op::Intersect ? std::min(a.size(), b.size()) : a.size() + b.size());
  BandWriter w(out);
  std::size_t ia = 0, ib = 0;
  std::size_t ea = a.empty() ? 0 : BandEnd(a, 0), eb = b.empty() ? 0 : BandEnd(b, 0);
  int done = INT_MIN;  // rows above this are written
  while (ia < a.size() && ib < b.size()) {
    // A band that is partly written resumes at `done` instead of its own top.
    const int aTop = std::max(a[ia].top, done), bTop = std::max(b[ib].top, done);
    const Rect *aFirst = a.data() + ia, *aLast = a.data() + ea;
    const Rect *bFirst = b.data() + ib, *bLast = b.data() + eb;
    if (aTop < bTop) {
      // Stops where b's band begins, so that the rows both cover are handled together in a later
      // round.
      const int bottom = std::min(a[ia].bottom, bTop);
      w.Begin(aTop, bottom);
      if (op != Op::Intersect) CopySpans(w, aFirst, aLast);
      done = bottom;
    } else if (bTop < aTop) {
      const int bottom = std::min(b[ib].bottom, aTop);
      w.Begin(bTop, bottom);
      if (op == Op::Union) CopySpans(w, bFirst, bLast);
      done = bottom;
    } else {
      const int bottom = std::min(a[ia].bottom, b[ib].bottom);
      w.Begin(aTop, bottom);
      switch (op) {
        case Op::Union:
          UnionSpans(w, aFirst, aLast, bFirst, bLast);
          break;
        case Op::Subtract:
          SubtractSpans(w, aFirst, aLast, bFirst, bLast);
          break;
        case Op::Intersect:
          IntersectSpans(w, aFirst, aLast, bFirst, bLast);
          break;
      }
      done = bottom;
    }
    w.End();
    // Either list moves on only when its band is fully written; both may do so in the same round.
    if (a[ia].bottom <= done) {
      ia = ea;
      if (ia < a.size()) ea = BandEnd(a, ia);
    }
    if (b[ib].bottom <= done) {
      ib = eb;
      if (ib < b.size()) eb = BandEnd(b, ib);
    }
  }
  // What is left of one list lies below everything of the other.
  auto copyRest = [&](const std::vector<Rect>& v, std::size_t i, std::size_t e) {
    while (i < v.size()) {
      w.Begin(std::max(v[i].top, done), v[i].bottom);
      CopySpans(w, v.data() + i, v.data() + e);
      w.End();
      i = e;
      if (i < v.size()) e = BandEnd(v, i);
    }
  };
  if (op != Op::Intersect) copyRest(a, ia, ea);
  if (op == Op::Union) copyRest(b, ib, eb);
  return out;
}

// The union of rectangles sorted by their tops, halves first.
std::vector<Rect> UnionOf(std::span<const Rect> rects) {
  if (rects.size() == 1) return {rects[0]};
  const std::size_t half = rects.size() / 2;
  return Combine(UnionOf(rects.first(half)), UnionOf(rects.subspan(half)), Op::Union);
}

Rect BoundsOf(const std::vector<Rect>& rects) {
  if (rects.empty()) return {};
  // Bands are sorted and do not overlap, so the first gives the top and the last the bottom; left
  // and right need a look at every rectangle.
  Rect b{INT_MAX, rects.front().top, INT_MIN, rects.back().bottom};
  for (const Rect& r : rects) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  return b;
}

// The part of banded `rects` inside `clip`, banded.
std::vector<Rect> ClipBands(const std::vector<Rect>& rects, std::size_t first, const Rect& clip) {
  std::vector<Rect> out;
  BandWriter w(out);
  for (std::size_t i = first; i < rects.size() && rects[i].top < clip.bottom;) {
    const std::size_t e = BandEnd(rects, i);
    w.Begin(std::max(rects[i].top, clip.top), std::min(rects[i].bottom, clip.bottom));
    for (; i < e; ++i)
      w.Span(std::max(rects[i].left, clip.left), std::min(rects[i].right, clip.right));
    w.End();
  }
  return out;
}

}  // namespace

Region Region::FromRects(std::vector<Rect> rects) {
  Region r;
  // Empty rectangles must go, since IsEmpty() only asks whether the lists hold anything.
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const Rect& x) { return x.IsEmpty(); }),
              rects.end());
  if (rects.empty()) return r;
  r.pending_ = std::move(rects);
  for (const Rect& x : r.pending_) r.bounds_ = r.bounds_.Union(x);
  r.Normalize();
  return r;
}

// The reference is to the region's own list, so later changes to the region show through it or
// invalidate its elements.
const std::vector<Rect>& Region::Rects() const {
  Normalize();
  return rects_;
}

// Const, yet it rewrites the mutable lists, so threads sharing a region need a lock even for
// reading. The set of pixels stays the same, and bounds_ already includes the waiting rectangles.
void Region::Normalize() const {
  if (pending_.empty()) return;
  std::sort(pending_.begin(), pending_.end(), [](const Rect& a, const Rect& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  std::vector<Rect> added = UnionOf(pending_);
  pending_.clear();
  rects_ = rects_.empty() ? std::move(added) : Combine(rects_, added, Op::Union);
}

// Looks at rects_ only, so callers normalize first. Bottoms are exclusive: for y = 10 a band of
// rows 0-10 is skipped and one of rows 10-20 is found.
std::size_t Region::FirstBandBelow(int y) const {
  return static_cast<std::size_t>(
      std::partition_point(rects_.begin(), rects_.end(),
                           [y](const Rect& r) { return r.bottom <= y; }) -
      rects_.begin());
}

bool Region::Contains(Point p) const {
  if (!bounds_.Contains(p)) return false;
  Normalize();
  for (std::size_t i = FirstBandBelow(p.y); i < rects_.size() && rects_[i].top <= p.y; ++i) {
    // Spans run left to right, so once one starts beyond the point no later one can hold it.
    if (rects_[i].left > p.x) return false;
    if (rects_[i].Contains(p)) return true;
  }
  return false;
}

bool Region::Intersects(const Rect& r) const {
  if (r.IsEmpty() || bounds_.Intersect(r).IsEmpty()) return false;
  Normalize();
  for (std::size_t i = FirstBandBelow(r.top); i < rects_.size() && rects_[i].top < r.bottom; ++i)
    if (rects_[i].left < r.right && rects_[i].right > r.left) return true;
  return false;
}

Region Region::Clipped(const Rect& r) const {
  Region out;
  if (r.IsEmpty() || bounds_.Intersect(r).IsEmpty()) return out;
  Normalize();
  // Comes after Normalize, so the copy is handed out already banded and does not repeat the
  // sorting.
  if (Covers(r, bounds_)) return *this;
  out.rects_ = ClipBands(rects_, FirstBandBelow(r.top), r);
  out.bounds_ = BoundsOf(out.rects_);
  return out;
}

void Region::Clear() {
  rects_.clear();
  pending_.clear();
  bounds_ = {};
}

void Region::Add(const Rect& r) {
  if (r.IsEmpty()) return;
  if (IsEmpty() || Covers(r, bounds_)) {
    rects_.assign(1, r);
    pending_.clear();
    bounds_ = r;
    return;
  }
  // Only with nothing waiting does rects_ describe the whole set, which the two shortcuts below
  // rely on.
  if (pending_.empty()) {
    if (rects_.size() == 1 && Covers(rects_[0], r)) return;
    if (r.top >= bounds_.bottom) {
      // Below everything: a band of its own, or the last band made taller.
      Rect& last = rects_.back();
      // The last band can grow only if it is a single rectangle: {0,0,10,5} plus {0,5,10,8}
      // becomes {0,0,10,8}. Growing one of several would give the band two different bottoms.
      const bool lastIsAlone = rects_.size() == 1 || rects_[rects_.size() - 2].top != last.top;
      if (lastIsAlone && last.bottom == r.top && last.left == r.left && last.right == r.right)
        last.bottom = r.bottom;
      else
        rects_.push_back(r);
      bounds_ = bounds_.Union(r);
      return;
    }
  }
  pending_.push_back(r);
  bounds_ = bounds_.Union(r);
  // With up to 8 banded rectangles the ninth waiting one triggers the merge, with 100 the 101st,
  // so the cost of a sweep is spread over many additions.
  if (pending_.size() > std::max<std::size_t>(8, rects_.size())) Normalize();
}

void Region::Add(const Region& other) {
  if (other.IsEmpty()) return;
  if (IsEmpty()) {
    *this = other;
    return;
  }
  // One banded rectangle and nothing waiting means that `other` fills its bounds completely, so it
  // can replace this region.
  if (Covers(other.bounds_, bounds_) && other.pending_.empty() && other.rects_.size() == 1) {
    *this = other;
    return;
  }
  pending_.insert(pending_.end(), other.rects_.begin(), other.rects_.end());
  pending_.insert(pending_.end(), other.pending_.begin(), other.pending_.end());
  bounds_ = bounds_.Union(other.bounds_);
  if (pending_.size() > std::max<std::size_t>(8, rects_.size())) Normalize();
}

void Region::Subtract(const Rect& r) {
  if (r.IsEmpty() || IsEmpty() || bounds_.Intersect(r).IsEmpty()) return;
  if (Covers(r, bounds_)) {
    Clear();
    return;
  }
  Normalize();
  rects_ = Combine(rects_, {r}, Op::Subtract);
  // Removing pixels can shrink the bounds on any side, so they are measured again; an empty result
  // resets them.
  bounds_ = BoundsOf(rects_);
}

void Region::Subtract(const Region& other) {
  if (other.IsEmpty() || IsEmpty() || bounds_.Intersect(other.bounds_).IsEmpty()) return;
  Normalize();
  other.Normalize();
  // Combine builds a separate list before the assignment, so `other` may be this same region.
  rects_ = Combine(rects_, other.rects_, Op::Subtract);
  bounds_ = BoundsOf(rects_);
}

void Region::Intersect(const Rect& r) {
  // When `r` covers the bounds nothing changes, and the waiting rectangles can go on waiting.
  if (IsEmpty() || Covers(r, bounds_)) return;
  if (bounds_.Intersect(r).IsEmpty()) {
    Clear();
    return;
  }
  Normalize();
  rects_ = ClipBands(rects_, FirstBandBelow(r.top), r);
  bounds_ = BoundsOf(rects_);
}

void Region::Intersect(const Region& other) {
  if (IsEmpty()) return;
  if (other.IsEmpty() || bounds_.Intersect(other.bounds_).IsEmpty()) {
    Clear();
    return;
  }
  Normalize();
  other.Normalize();
  // A rectangle on either side leaves no bands to combine: a paint's area and its window's
  // visible part are mostly one rectangle each.
  if (other.rects_.size() == 1) {
    Intersect(other.rects_[0]);
    return;
  }
  // Intersection is symmetric, so the other region can be clipped to this one's only rectangle.
  if (rects_.size() == 1) {
    const Rect only = rects_[0];
    *this = other.Clipped(only);
    return;
  }
  rects_ = Combine(rects_, other.rects_, Op::Intersect);
  bounds_ = BoundsOf(rects_);
}

// Moving every rectangle by the same amount keeps order and bands, so nothing has to be
// normalized; waiting rectangles and bounds must move along.
void Region::Offset(int dx, int dy) {
  if (IsEmpty()) return;
  for (Rect& r : rects_) r = r.Offset(dx, dy);
  for (Rect& r : pending_) r = r.Offset(dx, dy);
  bounds_ = bounds_.Offset(dx, dy);
}

}  // namespace sys
