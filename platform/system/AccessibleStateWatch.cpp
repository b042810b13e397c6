/*
 * Finds the states a change flipped by reading them in the constructor and again in Report, with
 * the change made between the two. If no one listens at the start, no object is kept and a later
 * Report does nothing.
 */
#include "AccessibleStateWatch.h"

namespace sys::access {

StateWatch::StateWatch(Accessible* object, std::uint32_t mask) : mask_(mask) {
  if (!object || !Listener()) return;
  object_ = object;
  before_ = object->AccessibleStates() & mask;
}

void StateWatch::Report() {
  Events* events = Listener();
  if (!object_ || !events) return;
  const std::uint32_t after = object_->AccessibleStates() & mask_;
  // Walks the bits up to the mask's highest: a mask of 8 tests 1, 2, 4 and 8. The test for 0 ends
  // the walk when the mask holds bit 31, after which the shift gives 0.
  for (std::uint32_t bit = 1; bit != 0 && bit <= mask_; bit <<= 1)
    if ((before_ ^ after) & bit)
      events->StateChanged(*object_, static_cast<State>(bit), after & bit);
  before_ = after;
}

SubtreeStateWatch::SubtreeStateWatch(Accessible* root, std::uint32_t mask) : mask_(mask) {
  if (root && Listener()) Collect(*root);
}

void SubtreeStateWatch::Collect(Accessible& parent) {
  const int count = parent.AccessibleChildCount();
  for (int i = 0; i < count; ++i) {
    Accessible* child = parent.AccessibleChild(i);
    if (!child) continue;
    seen_.push_back({child, child->AccessibleStates() & mask_});
    Collect(*child);
  }
}

void SubtreeStateWatch::Report() {
  // Goes through the objects noted at the start, not the tree again, so a child added since is
  // left out.
  Events* events = Listener();
  if (!events) return;
  for (Seen& s : seen_) {
    const std::uint32_t after = s.object->AccessibleStates() & mask_;
    for (std::uint32_t bit = 1; bit != 0 && bit <= mask_; bit <<= 1)
      if ((s.before ^ after) & bit)
        events->StateChanged(*s.object, static_cast<State>(bit), after & bit);
    s.before = after;
  }
}

}  // namespace sys::access
