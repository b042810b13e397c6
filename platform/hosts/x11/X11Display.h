#pragma once
// What the host's windows share: the one connection to the server and what was learnt about it
// at start-up.
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

#include "X11Atoms.h"
#include "X11WmSupport.h"

namespace sys::x11 {

struct Display {
  xcb_connection_t* conn = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_visualid_t visual = 0;    // a TrueColor visual with 8-bit red, green and blue channels
  std::uint8_t depth = 0;       // 24, or 32 for an ARGB visual
  xcb_colormap_t colormap = 0;  // the root's, or one made for `visual` when it is not the root's
  bool swapPixelBytes = false;  // the server wants big-endian pixels
  bool shm = false;             // MIT-SHM is there and the server can reach our segments
  bool sync = false;            // the SYNC extension is there, for counters
  std::uint32_t maxRequestBytes = 0;
  xcb_cursor_t arrow = XCB_NONE;  // the pointer over every window
  Atoms atoms;
  WmSupport wmSupport;
  xcb_window_t leader = XCB_NONE;  // the client leader, once the first window has made it
  std::string localeName;          // WM_LOCALE_NAME, once the first window has asked for it
  // The server time of the user's last press or key in any window, or of the action that started
  // the launch before that; 0 while neither is known.
  xcb_timestamp_t userTime = 0;
  // The sequence number of the last request the server had carried out when it sent the latest
  // event read (xcb's full sequence); nothing read yet while `eventRead` is false.
  std::uint32_t eventSequence = 0;
  bool eventRead = false;
};

}  // namespace sys::x11
