/*
 * Keeps three records of a parent's children in step: their order in children_, the zOrder_ of
 * each child, which equals its position there, and an optional grid that lists children by
 * rectangle. The grid is built by Of on the first search once there are 32 children, and the
 * changes made here update it from then on. A child's buckets are computed from its rect_ and
 * stored nowhere, so it must be unfiled with the rectangle it was filed with.
 */
#include "ChildIndex.h"

#include <algorithm>
#include <memory>

namespace sys {
namespace {

// Below this many children a walk over all of them is as quick as the grid.
constexpr std::size_t kIndexFrom = 32;

}  // namespace

// Right and bottom are exclusive, hence the - 1: at shift 6, an extent of 0 to 64 lies in bucket 0
// alone.
ChildIndex::Buckets ChildIndex::BucketsOf(const Rect& r, int shift) {
  // Shifts of negative coordinates round down, as bucket numbers must.
  return {r.left >> shift, r.top >> shift, (r.right - 1) >> shift, (r.bottom - 1) >> shift};
}

// Place counts as well as size: 200 pixels from x = 0 cover buckets 0 to 3 and fit level 0, but
// from x = 60 they reach bucket 4 and go to level 1.
int ChildIndex::LevelOf(const Rect& r) {
  for (int level = 0; level < kLevels; ++level) {
    const Buckets b = BucketsOf(r, kShift[level]);
    if (b.x1 - b.x0 < kMaxSpan && b.y1 - b.y0 < kMaxSpan) return level;
  }
  return kLevels;
}

void ChildIndex::File(Window* child) {
  const Rect& r = child->rect_;
  if (r.IsEmpty()) return;  // meets nothing
  const int level = LevelOf(r);
  if (level == kLevels) {
    large_.push_back(child);
    return;
  }
  const Buckets b = BucketsOf(r, kShift[level]);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) levels_[level].buckets[Key(x, y)].push_back(child);
}

void ChildIndex::Unfile(Window* child) {
  // Order within a list means nothing, so the last entry fills the gap.
  auto take = [child](std::vector<Window*>& list) {
    auto it = std::find(list.begin(), list.end(), child);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  const Rect& r = child->rect_;
  if (r.IsEmpty()) return;
  const int level = LevelOf(r);
  if (level == kLevels) {
    take(large_);
    return;
  }
  auto& buckets = levels_[level].buckets;
  const Buckets b = BucketsOf(r, kShift[level]);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      auto it = buckets.find(Key(x, y));
      if (it == buckets.end()) continue;
      take(it->second);
      // Empty buckets go, because ForEachMeeting weighs the number of buckets against the area
      // searched.
      if (it->second.empty()) buckets.erase(it);
    }
}

void ChildIndex::Renumber(std::vector<Window*>& children, std::size_t from) {
  for (std::size_t i = from; i < children.size(); ++i) children[i]->zOrder_ = i;
}

ChildIndex* ChildIndex::Of(const Window* parent) {
  if (!parent->childIndex_ && parent->children_.size() >= kIndexFrom) {
    // The grid only says where the children are: making it changes nothing of the window.
    Window* w = const_cast<Window*>(parent);
    w->childIndex_ = std::make_unique<ChildIndex>();
    for (Window* c : w->children_) w->childIndex_->File(c);
  }
  return parent->childIndex_.get();
}

void ChildIndex::Append(Window* parent, Window* child) {
  child->zOrder_ = parent->children_.size();
  parent->children_.push_back(child);
  if (parent->childIndex_) parent->childIndex_->File(child);
}

void ChildIndex::InsertAt(Window* parent, Window* child, std::size_t at) {
  auto& children = parent->children_;
  // A position past the end means on top.
  at = std::min(at, children.size());
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), child);
  Renumber(children, at);
  if (parent->childIndex_) parent->childIndex_->File(child);
}

void ChildIndex::Remove(Window* parent, Window* child) {
  auto& children = parent->children_;
  const std::size_t at = child->zOrder_;
  // A child that is not at its recorded position is not in this list, and nothing changes.
  if (at >= children.size() || children[at] != child) return;
  children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
  Renumber(children, at);
  if (parent->childIndex_) parent->childIndex_->Unfile(child);
}

void ChildIndex::SetRect(Window* child, const Rect& r) {
  ChildIndex* index = child->parent_ ? child->parent_->childIndex_.get() : nullptr;
  // Unfiling must come before the new rectangle is stored; otherwise the old buckets would keep a
  // pointer to the child.
  if (index) index->Unfile(child);
  child->rect_ = r;
  if (index) index->File(child);
}

}  // namespace sys
