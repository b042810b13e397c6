#include "StandardControlAccessible.h"

#include "AccessibleCaption.h"
#include "AccessibleWindowFacts.h"

namespace sys {

WindowAccessible::WindowAccessible(HWND window) : window_(window) {
  access::SetAccessibleOf(window, this);
}

WindowAccessible::~WindowAccessible() {
  if (access::Events* events = access::Listener()) events->Gone(*this);
}

std::string WindowAccessible::AccessibleName() const {
  return AccessibleNameOf(window_->Text());
}

std::uint32_t WindowAccessible::AccessibleStates() const {
  return access::WindowStates(*window_);
}

Rect WindowAccessible::AccessibleBounds(Window*& window) const {
  return access::WindowBounds(*window_, window);
}

access::Accessible* WindowAccessible::AccessibleParent() const {
  return access::AccessibleOf(window_->Parent());
}

bool WindowAccessible::CanActNow() const {
  return window_->IsEnabledDeep() && window_->IsShowing();
}

}  // namespace sys
