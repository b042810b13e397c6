#pragma once
// The time of the user's last action in a window (_NET_WM_USER_TIME), which window managers
// weigh before they give a newly shown window the focus: a window shown on the user's click may
// take it, one shown after the user went on elsewhere may not. Each press and key sets it anew, so
// it is set on a window of its own (_NET_WM_USER_TIME_WINDOW) where the window manager supports
// that: taskbars and pagers that watch the top-level window's properties then do not wake on
// every key.
#include <xcb/xcb.h>

#include "X11Display.h"

namespace sys::x11 {

class UserTime {
 public:
  UserTime(Display& display, xcb_window_t window) : display_(display), window_(window) {}

  // Before the window is mapped: it gives the window manager the last action known, in this
  // window or another (a box the user's click opened), or the one that started the launch.
  void BeforeMap();
  // A press or key in the window at server time `time`.
  void Note(xcb_timestamp_t time);

 private:
  // The window that holds the time: chosen at the first need, before the window is first mapped,
  // so that the window manager finds it when it takes the window on.
  xcb_window_t Holder();
  void Set(xcb_timestamp_t time);

  Display& display_;
  xcb_window_t window_;
  xcb_window_t holder_ = XCB_NONE;
};

}  // namespace sys::x11
