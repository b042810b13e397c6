/*
 * Turns the host's atom names into server atoms. Request sends one request per name, and Receive
 * must get those cookies on the same connection to fill the table. Names, cookies and atoms share
 * one index, the AtomId value.
 */
#include "X11Atoms.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace sys::x11 {

namespace {

// In the order of AtomId.
constexpr const char* kAtomNames[] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_STATE",
    "WM_CHANGE_STATE",
    "UTF8_STRING",
    "_NET_WM_NAME",
    "_NET_WM_ICON_NAME",
    "_NET_WM_ICON",
    "_NET_WM_PID",
    "_NET_WM_PING",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_FRAME_EXTENTS",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_MOTIF_WM_HINTS",
    "_NET_STARTUP_ID",
    "_NET_STARTUP_INFO_BEGIN",
    "_NET_STARTUP_INFO",
    "_NET_SUPPORTED",
    "_NET_WM_USER_TIME",
    "_NET_WM_USER_TIME_WINDOW",
    "_NET_WM_SYNC_REQUEST",
    "_NET_WM_SYNC_REQUEST_COUNTER",
    "WM_CLIENT_LEADER",
    "WM_LOCALE_NAME",
};
// Checks the number of names, not their order: two swapped names would compile and give wrong
// atoms.
static_assert(std::size(kAtomNames) == static_cast<std::size_t>(AtomId::Count));

}  // namespace

Atoms::Cookies Atoms::Request(xcb_connection_t* conn) {
  Cookies cookies;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    const char* name = kAtomNames[i];
    // The 0 asks the server to create a name it does not know yet.
    cookies[i] = xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  }
  return cookies;
}

bool Atoms::Receive(xcb_connection_t* conn, const Cookies& cookies) {
  bool ok = true;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn, cookies[i], nullptr);
    atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The loop goes on after a failure, so each cookie's reply is still collected and freed; a
    // failed atom reads as XCB_ATOM_NONE.
    ok = ok && reply && reply->atom != XCB_ATOM_NONE;
    std::free(reply);
  }
  return ok;
}

}  // namespace sys::x11
