#pragma once
// A speed button as an assistive technology reads it, windowless as it is: in a group, a toggle
// button, checked while latched, with the action "toggle"; alone, a push button with the action
// "click". Either is pressed while a press holds it down, and acts as a click of the mouse on it;
// it answers no key, so it has no key binding.
#include "ControlAccessible.h"

class TSpeedButton;

class SpeedButtonAccessible final : public ControlAccessible {
 public:
  explicit SpeedButtonAccessible(TSpeedButton& button);

  sys::access::Role AccessibleRole() const override;
  std::uint32_t AccessibleStates() const override;
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleActionName(int index) const override;
  bool DoAccessibleAction(int index) override;

 private:
  TSpeedButton& button_;
};
