/*
 * Describes a form to assistive technology, adding to the plain control's states that it can be
 * resized and whether its window is active.
 */
#include "FormAccessible.h"

#include "Forms.h"

FormAccessible::FormAccessible(TCustomForm& form)
    : ControlAccessible(form, sys::access::Role::Frame) {}

std::string FormAccessible::AccessibleName() const {
  return Control().Caption();  // a title bar shows no accelerators
}

std::uint32_t FormAccessible::AccessibleStates() const {
  std::uint32_t s = ControlAccessible::AccessibleStates() | sys::access::kResizable;
  // A form without a window is not active.
  if (const sys::Window* w = ControlWindow(); w && sys::WindowSystem::Get().Active() == w)
    s |= sys::access::kActive;
  return s;
}
