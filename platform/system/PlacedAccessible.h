#pragma once
// An object that keeps its place among its parent's children as the parent last handed it out, so
// that asking each child of a parent of thousands for its place costs one look, not a search; a
// search only once the children have changed under it.
#include "Accessible.h"

namespace sys::access {

class PlacedAccessible : public Accessible {
 public:
  int AccessibleIndexInParent() const override;
  // Its parent handed it out as its child `index`.
  void Placed(int index) const { place_ = index; }

 protected:
  PlacedAccessible() = default;
  ~PlacedAccessible() = default;
  PlacedAccessible(const PlacedAccessible&) = default;
  PlacedAccessible& operator=(const PlacedAccessible&) = default;

 private:
  mutable int place_ = -1;
};

// What a parent's AccessibleChild returns: `child`, told that it is the parent's child `index`
// when it keeps its place.
Accessible* HandOut(Accessible* child, int index);

}  // namespace sys::access
