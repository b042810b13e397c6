#pragma once
// What the window manager says it supports (_NET_SUPPORTED on the root): asked for at start, so
// that the answer is there when first needed, and read then.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sys::x11 {

class WmSupport {
 public:
  // Asks the server; `netSupported` is the atom _NET_SUPPORTED.
  void Request(xcb_connection_t* conn, xcb_window_t root, xcb_atom_t netSupported);
  // Whether the window manager lists `hint`. The list is the one of the window manager that ran
  // when the host started: none (no window manager, or one that lists nothing) supports nothing.
  bool Supports(xcb_connection_t* conn, xcb_atom_t hint);

 private:
  std::optional<xcb_get_property_cookie_t> pending_;
  std::vector<std::uint32_t> hints_;
};

}  // namespace sys::x11
