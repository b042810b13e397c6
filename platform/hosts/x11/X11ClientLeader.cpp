#include "X11ClientLeader.h"

#include <unistd.h>

#include <climits>

#include "X11Properties.h"

namespace sys::x11 {

xcb_window_t ClientLeader(Display& display) {
  if (display.leader != XCB_NONE) return display.leader;
  xcb_connection_t* conn = display.conn;
  const xcb_window_t leader = xcb_generate_id(conn);
  // Input only, as it never shows: it holds properties and nothing else.
  xcb_create_window(conn, 0, leader, display.screen->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  // The leader names itself.
  SetCardinalProperty(conn, leader, display.atoms[AtomId::WmClientLeader], XCB_ATOM_WINDOW,
                      {leader});
  char hostName[HOST_NAME_MAX + 1] = {};
  if (gethostname(hostName, sizeof hostName - 1) == 0) {
    SetStringProperty(conn, leader, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, hostName);
  }
  display.leader = leader;
  return leader;
}

}  // namespace sys::x11
