/*
 * Presents a message box as a parent with two children: a label that lives inside this object and
 * the button's own accessible object. States and bounds are read from the box's window at each
 * call, so that window must outlive this object.
 */
#include "MessageBoxAccessible.h"

#include "AccessibleWindowFacts.h"
#include "WindowSystem.h"

namespace sys {

MessageBoxAccessible::MessageBoxAccessible(HWND box, std::string text, const Rect& textRect,
                                           HWND button)
    : WindowAccessible(box), label_(*this, std::move(text), textRect), button_(button) {}

std::string MessageBoxAccessible::AccessibleName() const {
  return AccessibleWindow()->Text();  // a title bar shows no accelerators
}

std::uint32_t MessageBoxAccessible::AccessibleStates() const {
  std::uint32_t s = WindowAccessible::AccessibleStates() | access::kModal;
  if (WindowSystem::Get().Active() == AccessibleWindow()) s |= access::kActive;
  return s;
}

// Child 0 is the label and child 1 the button, looked up anew each time; the indexes must agree
// with AccessibleChildCount.
access::Accessible* MessageBoxAccessible::AccessibleChild(int index) const {
  if (index == 0) return &label_;
  if (index == 1) return access::HandOut(access::AccessibleOf(button_), 1);
  return nullptr;
}

MessageBoxAccessible::TextLabel::~TextLabel() {
  if (access::Events* events = access::Listener()) events->Gone(*this);
}

std::uint32_t MessageBoxAccessible::TextLabel::AccessibleStates() const {
  // The mask keeps the label from passing on the window's other states, such as focus.
  return access::WindowStates(*box_.AccessibleWindow()) &
         (access::kEnabled | access::kShowing | access::kVisible);
}

Rect MessageBoxAccessible::TextLabel::AccessibleBounds(Window*& window) const {
  return access::InTopLevelClient(*box_.AccessibleWindow(), rect_, window);
}

}  // namespace sys
