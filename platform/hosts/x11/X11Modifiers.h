#pragma once
// The modifier keys of a core input event's state mask.
#include <xcb/xcb.h>

#include <cstdint>

#include "Keys.h"

namespace sys::x11 {

inline unsigned ModifiersFromState(std::uint16_t state) {
  unsigned modifiers = 0;
  if (state & XCB_MOD_MASK_SHIFT) modifiers |= kModShift;
  if (state & XCB_MOD_MASK_CONTROL) modifiers |= kModCtrl;
  if (state & XCB_MOD_MASK_1) modifiers |= kModAlt;
  return modifiers;
}

}  // namespace sys::x11
