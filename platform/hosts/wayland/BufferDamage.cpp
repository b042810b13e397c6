/*
 * Keeps one backlog region per buffer index, growing the list as new indexes appear; Prepare hands
 * over and empties one while adding to the others.
 */
#include "BufferDamage.h"

namespace sys::wayland {

void BufferDamage::Grow(std::size_t index) {
  if (behind_.size() <= index) behind_.resize(index + 1);
}

void BufferDamage::Reset(std::size_t index, Size size) {
  Grow(index);
  behind_[index] = Region(Rect::FromSize(0, 0, size.cx, size.cy));
}

Region BufferDamage::Prepare(std::size_t index, const Region& damage) {
  Grow(index);
  Region copy = std::move(behind_[index]);
  behind_[index].Clear();
  copy.Add(damage);
  for (std::size_t i = 0; i < behind_.size(); ++i) {
    if (i != index) behind_[i].Add(damage);
  }
  return copy;
}

// An index not seen yet reads as an empty region, not as wholly behind; Reset must mark that.
const Region& BufferDamage::Behind(std::size_t index) const {
  static const Region kNone;
  return index < behind_.size() ? behind_[index] : kNone;
}

}  // namespace sys::wayland
