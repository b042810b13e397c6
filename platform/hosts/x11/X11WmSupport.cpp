#include "X11WmSupport.h"

#include <algorithm>

#include "X11Properties.h"

namespace sys::x11 {

namespace {

// Far more hints than the EWMH defines.
constexpr std::uint32_t kMaxHints = 1024;

}  // namespace

void WmSupport::Request(xcb_connection_t* conn, xcb_window_t root, xcb_atom_t netSupported) {
  pending_ = RequestProperty(conn, root, netSupported, kMaxHints);
}

bool WmSupport::Supports(xcb_connection_t* conn, xcb_atom_t hint) {
  if (pending_) {
    hints_ = ReceiveCardinals(conn, *pending_).value_or(std::vector<std::uint32_t>{});
    pending_.reset();
  }
  return hint != XCB_ATOM_NONE && std::find(hints_.begin(), hints_.end(), hint) != hints_.end();
}

}  // namespace sys::x11
