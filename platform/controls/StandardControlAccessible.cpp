/*
 * Answers an assistive technology from the live window each time it asks, and gives empty answers
 * once window_ is null, since this object can outlast its window.
 */
#include "StandardControlAccessible.h"

#include "AccessibleCaption.h"
#include "AccessibleWindowFacts.h"
#include "WindowSystem.h"

namespace sys {

WindowAccessible::WindowAccessible(HWND window) : window_(window) {
  access::SetAccessibleOf(window, this);
}

WindowAccessible::~WindowAccessible() {
  if (access::Events* events = access::Listener()) events->Gone(*this);
}

std::string WindowAccessible::AccessibleName() const {
  return window_ ? AccessibleNameOf(window_->Text()) : std::string();
}

std::uint32_t WindowAccessible::AccessibleStates() const {
  return window_ ? access::WindowStates(*window_) : 0;
}

Rect WindowAccessible::AccessibleBounds(Window*& window) const {
  if (window_) return access::WindowBounds(*window_, window);
  window = nullptr;
  return {};
}

access::Accessible* WindowAccessible::AccessibleParent() const {
  return window_ ? access::AccessibleOf(window_->Parent()) : nullptr;
}

bool WindowAccessible::GrabAccessibleFocus() {
  // CanActNow() is tested first, so past this line window_ is not null and the window is enabled
  // and showing. A window that cannot take the focus is refused before SetFocus.
  if (!CanActNow() || !(AccessibleStates() & access::kFocusable)) return false;
  SetFocus(window_);
  return true;
}

bool WindowAccessible::CanActNow() const {
  return window_ && window_->IsEnabledDeep() && window_->IsShowing();
}

}  // namespace sys
