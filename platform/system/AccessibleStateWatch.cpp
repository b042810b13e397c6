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
  for (std::uint32_t bit = 1; bit != 0 && bit <= mask_; bit <<= 1)
    if ((before_ ^ after) & bit)
      events->StateChanged(*object_, static_cast<State>(bit), after & bit);
  before_ = after;
}

}  // namespace sys::access
