/*
 * Finds an object's index among its parent's children, trying the remembered place before
 * searching. HandOut records that place as a child is returned, and passes null or other kinds of
 * object through unchanged.
 */
#include "PlacedAccessible.h"

namespace sys::access {

int PlacedAccessible::AccessibleIndexInParent() const {
  const Accessible* parent = AccessibleParent();
  if (!parent) return -1;
  // Handing itself out again confirms the place.
  if (place_ >= 0 && parent->AccessibleChild(place_) == this) return place_;
  const int count = parent->AccessibleChildCount();
  for (int i = 0; i < count; ++i)
    if (parent->AccessibleChild(i) == this) return i;
  return place_ = -1;
}

Accessible* HandOut(Accessible* child, int index) {
  if (auto* placed = dynamic_cast<PlacedAccessible*>(child)) placed->Placed(index);
  return child;
}

}  // namespace sys::access
