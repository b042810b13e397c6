#pragma once
// The client leader (ICCCM): the window every top-level window of the program names in
// WM_CLIENT_LEADER, so that window managers and session managers see them as one client's. It is
// a window of its own, never mapped, rather than the main window: the leader must last as long as
// the client, and a message box can outlive the main window (a box about an error at its end).
#include <xcb/xcb.h>

#include <string_view>

#include "X11Display.h"

namespace sys::x11 {

// The leader, made with the first window, which gives it its class (WM_CLASS: instance, class,
// each with a closing nul, of type `classType`). It goes with the connection.
xcb_window_t ClientLeader(Display& display, xcb_atom_t classType, std::string_view wmClass);

}  // namespace sys::x11
