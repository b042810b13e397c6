/*
 * Every answer is worked out from the live speed button on each call and no copy is kept, so role,
 * states and action name change together as soon as GroupIndex does.
 */
#include "SpeedButtonAccessible.h"

#include "Buttons.h"

SpeedButtonAccessible::SpeedButtonAccessible(TSpeedButton& button)
    : ControlAccessible(button, sys::access::Role::PushButton), button_(button) {}

sys::access::Role SpeedButtonAccessible::AccessibleRole() const {
  return button_.GroupIndex() != 0 ? sys::access::Role::ToggleButton
                                   : sys::access::Role::PushButton;
}

std::uint32_t SpeedButtonAccessible::AccessibleStates() const {
  std::uint32_t s = ControlAccessible::AccessibleStates();
  // Pressed and checked are tested separately, so a grouped button can report both at once.
  if (button_.State() == bsDown) s |= sys::access::kPressed;
  if (button_.GroupIndex() != 0) {
    s |= sys::access::kCheckable;
    if (button_.Down()) s |= sys::access::kChecked;
  }
  return s;
}

std::string SpeedButtonAccessible::AccessibleActionName(int index) const {
  if (index != 0) return {};
  return button_.GroupIndex() != 0 ? "toggle" : "click";
}

bool SpeedButtonAccessible::DoAccessibleAction(int index) {
  // CanActNow is asked before the click, so false means that nothing was clicked.
  if (index != 0 || !CanActNow()) return false;
  ClickWithMouse();
  return true;
}
