#pragma once
// The children of a window in z-order and by place. Each child knows its position among its
// siblings, so that it leaves them in one step when it is the topmost (the usual order of a
// tear-down) and a sibling above it is known by comparing positions. A window with many children
// also files them in a grid of buckets over its client area, so that the children under a point
// or a rectangle are found among the few filed there: a hit test, an invalidation or the
// siblings above a child cost what lies nearby, not what the window holds.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Window.h"

namespace sys {

class ChildIndex {
 public:
  // Changes of the tree, which keep positions and the grid up to date.
  static void Append(Window* parent, Window* child);  // on top of its siblings
  static void InsertAt(Window* parent, Window* child, std::size_t at);
  static void Remove(Window* parent, Window* child);
  static void SetRect(Window* child, const Rect& r);

  // Calls f(child) for each child of `parent` whose rectangle meets `r` (the parent's client
  // coordinates), visible or not, in no particular order. The grid is made on the first need of
  // a window with many children.
  template <typename F>
  static void ForEachChildMeeting(const Window* parent, const Rect& r, F&& f);

 private:
  static ChildIndex* Of(const Window* parent);
  static void Renumber(std::vector<Window*>& children, std::size_t from);
  void File(Window* child);
  void Unfile(Window* child);
  // Calls f(child) once for each child filed whose rectangle meets `r`.
  template <typename F>
  void ForEachMeeting(const Rect& r, F&& f);

  // Buckets of 64, 512 and 4096 pixels; a child is filed at the finest level where it spans at
  // most kMaxSpan buckets each way, and beyond the coarsest in `large_`.
  static constexpr int kLevels = 3;
  static constexpr int kShift[kLevels] = {6, 9, 12};
  static constexpr int kMaxSpan = 4;
  struct Buckets {
    int x0, y0, x1, y1;  // inclusive
  };
  struct Level {
    std::unordered_map<std::uint64_t, std::vector<Window*>> buckets;
  };
  static Buckets BucketsOf(const Rect& r, int shift);
  static std::uint64_t Key(int x, int y) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
  }
  // The level a rectangle is filed at; kLevels for `large_`.
  static int LevelOf(const Rect& r);
  bool Visit(Window* c, const Rect& r) {
    if (c->indexStamp_ == stamp_) return false;
    c->indexStamp_ = stamp_;
    return !c->rect_.Intersect(r).IsEmpty();
  }

  Level levels_[kLevels];
  std::vector<Window*> large_;
  std::uint64_t stamp_ = 0;
};

template <typename F>
void ChildIndex::ForEachMeeting(const Rect& r, F&& f) {
  if (r.IsEmpty()) return;
  ++stamp_;
  for (int level = 0; level < kLevels; ++level) {
    auto& buckets = levels_[level].buckets;
    if (buckets.empty()) continue;
    const Buckets b = BucketsOf(r, kShift[level]);
    const std::int64_t covered = std::int64_t{b.x1 - b.x0 + 1} * (b.y1 - b.y0 + 1);
    if (covered > static_cast<std::int64_t>(buckets.size())) {
      // A rectangle over most of the area: every bucket there is.
      for (auto& [key, children] : buckets)
        for (Window* c : children)
          if (Visit(c, r)) f(c);
      continue;
    }
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        auto it = buckets.find(Key(x, y));
        if (it == buckets.end()) continue;
        for (Window* c : it->second)
          if (Visit(c, r)) f(c);
      }
  }
  for (Window* c : large_)
    if (!c->rect_.Intersect(r).IsEmpty()) f(c);
}

template <typename F>
void ChildIndex::ForEachChildMeeting(const Window* parent, const Rect& r, F&& f) {
  if (ChildIndex* index = Of(parent)) {
    index->ForEachMeeting(r, f);
    return;
  }
  for (Window* c : parent->children_)
    if (!c->rect_.Intersect(r).IsEmpty()) f(c);
}

}  // namespace sys
