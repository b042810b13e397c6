#pragma once
// The visual our windows use: TrueColor with 8-bit channels at 0xFF0000, 0xFF00 and 0xFF in 32-bit
// pixels, so that a surface's 0x00RRGGBB words go to the server as they are. Other depths would
// need a conversion the presenter does not do.
#include <xcb/xcb.h>

#include "X11Display.h"

namespace sys::x11 {

// Fills the visual, depth and colormap of `display`: the root's visual when it fits, else
// another one of depth 24 (or 32) with a colormap made for it. False when the screen has none.
bool ChooseVisual(const xcb_setup_t* setup, Display& display);

}  // namespace sys::x11
