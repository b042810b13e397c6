#pragma once
// The client leader (ICCCM): the window every top-level window of the program names in
// WM_CLIENT_LEADER, so that window managers and session managers see them as one client's. It is
// a window of its own, never mapped, rather than the main window: the leader must last as long as
// the client, and a message box can outlive the main window (a box about an error at its end).
#include <xcb/xcb.h>

#include "X11Display.h"

namespace sys::x11 {

// The leader, made with the first window; it goes with the connection. It carries no WM_CLASS, so
// that what looks for the program's windows by their class (xdotool, window rules) finds only
// windows that show.
xcb_window_t ClientLeader(Display& display);

}  // namespace sys::x11
