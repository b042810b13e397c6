#pragma once
// The object a control of the class library shows itself as to an assistive technology, where
// its window's class gives none (every graphic control, and windowed containers): what every kind
// has alike. Its name is the caption without its "&" markers; its states and place are its
// window's, or, for a graphic control, its own within its parent's window; its children are the
// control's children in creation order, graphic and windowed alike, each as its own object. Each
// kind gives its role, and adds its states and actions.
#include <cstdint>
#include <string>

#include "PlacedAccessible.h"
#include "Window.h"

class TControl;

class ControlAccessible : public sys::access::PlacedAccessible {
 public:
  ControlAccessible(TControl& control, sys::access::Role role) : control_(control), role_(role) {}
  // Tells the listener it is gone; the control is partly destroyed already.
  virtual ~ControlAccessible();
  ControlAccessible(const ControlAccessible&) = delete;
  ControlAccessible& operator=(const ControlAccessible&) = delete;

  sys::access::Role AccessibleRole() const override { return role_; }
  std::string AccessibleName() const override;
  std::uint32_t AccessibleStates() const override;
  sys::Rect AccessibleBounds(sys::Window*& window) const override;
  sys::access::Accessible* AccessibleParent() const override;
  int AccessibleChildCount() const override;
  sys::access::Accessible* AccessibleChild(int index) const override;
  bool GrabAccessibleFocus() override;

 protected:
  TControl& Control() const { return control_; }
  // The control's window, or null: a graphic control, or one whose window is not made yet.
  sys::Window* ControlWindow() const;
  // A user could work it now: enabled and showing.
  bool CanActNow() const;
  // A press and release of the left button in its middle, as its parent's window hands them
  // on; false when the control went meanwhile.
  bool ClickWithMouse();

 private:
  TControl& control_;
  sys::access::Role role_;
};
