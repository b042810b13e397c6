#pragma once
// Follows the screen's XSETTINGS manager: the client that owns the _XSETTINGS_S<screen>
// selection and publishes the desktop's settings in the _XSETTINGS_SETTINGS property of its
// window. A change of the table is a PropertyNotify on that window; a manager that starts later
// announces itself with a MANAGER message to the root (which must hear StructureNotify); one that
// ends destroys its window, and until another comes there is no table.
#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "X11XSettings.h"

namespace sys::x11 {

class XSettingsWatch {
 public:
  struct Cookies {
    xcb_intern_atom_cookie_t selection, table, manager;
  };

  // Start-up asks in three steps, each going out before its answer is awaited, so that other
  // questions share the round trips: the atoms, then the selection's owner, then its table.
  static Cookies Request(xcb_connection_t* conn, int screenNumber);
  // Takes the atoms and asks who owns the selection; false if the atoms could not be had.
  bool AskOwner(xcb_connection_t* conn, xcb_window_t root, const Cookies& cookies);
  // Takes the owner, starts hearing of its window and asks for its table.
  void AskTable();
  // Takes the table.
  void ReceiveTable();

  // The manager's table, or null without a manager, or when its table is missing or unreadable.
  const XSettings* Table() const { return table_ ? &*table_ : nullptr; }

  // Whether `e` was about the manager or its arrival; `changed` then says whether the table may
  // be another now. A table that changed is read before this returns.
  bool Handle(const xcb_generic_event_t* e, bool& changed);

 private:
  void Watch(xcb_window_t owner);
  void RequestTable();
  void TakeTable();
  // Asks for the selection's owner now and follows it (after the manager's window went away).
  void FindOwner();

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t selection_ = XCB_NONE;
  xcb_atom_t tableAtom_ = XCB_NONE;
  xcb_atom_t managerAtom_ = XCB_NONE;
  std::optional<xcb_get_selection_owner_cookie_t> ownerCookie_;
  std::optional<xcb_get_property_cookie_t> tableCookie_;
  xcb_window_t owner_ = XCB_NONE;
  std::optional<XSettings> table_;
  std::string lastProblem_;  // said once, until the manager publishes a table that reads
};

}  // namespace sys::x11
