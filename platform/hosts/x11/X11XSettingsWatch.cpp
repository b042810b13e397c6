#include "X11XSettingsWatch.h"

#include <cstdlib>
#include <span>

#include "Warnings.h"

namespace sys::x11 {

namespace {

// How much of the table is read, in 32-bit units: far more than desktops publish. A longer one
// is refused rather than read in part.
constexpr std::uint32_t kMaxTableLongs = 64 * 1024;

xcb_intern_atom_cookie_t Intern(xcb_connection_t* conn, const std::string& name) {
  return xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
}

xcb_atom_t TakeAtom(xcb_connection_t* conn, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

XSettingsWatch::Cookies XSettingsWatch::Request(xcb_connection_t* conn, int screenNumber) {
  return {Intern(conn, "_XSETTINGS_S" + std::to_string(screenNumber)),
          Intern(conn, "_XSETTINGS_SETTINGS"), Intern(conn, "MANAGER")};
}

bool XSettingsWatch::AskOwner(xcb_connection_t* conn, xcb_window_t root, const Cookies& cookies) {
  conn_ = conn;
  root_ = root;
  selection_ = TakeAtom(conn, cookies.selection);
  tableAtom_ = TakeAtom(conn, cookies.table);
  managerAtom_ = TakeAtom(conn, cookies.manager);
  if (selection_ == XCB_ATOM_NONE || tableAtom_ == XCB_ATOM_NONE || managerAtom_ == XCB_ATOM_NONE) {
    return false;
  }
  ownerCookie_ = xcb_get_selection_owner(conn, selection_);
  return true;
}

void XSettingsWatch::AskTable() {
  if (!ownerCookie_) return;
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(conn_, *ownerCookie_, nullptr);
  ownerCookie_.reset();
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_NONE};
  std::free(reply);
  if (owner != XCB_NONE) Watch(owner);
}

void XSettingsWatch::ReceiveTable() {
  if (tableCookie_) TakeTable();
}

void XSettingsWatch::Watch(xcb_window_t owner) {
  owner_ = owner;
  table_.reset();
  // Heard before the table is read, so that no change after the reading goes unheard. A window
  // already gone makes both requests fail, and the reading finds no manager.
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(conn_, owner, XCB_CW_EVENT_MASK, &events);
  RequestTable();
}

void XSettingsWatch::RequestTable() {
  tableCookie_ =
      xcb_get_property(conn_, 0, owner_, tableAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTableLongs);
}

void XSettingsWatch::TakeTable() {
  xcb_generic_error_t* failure = nullptr;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(conn_, *tableCookie_, &failure);
  tableCookie_.reset();
  table_.reset();
  std::string problem;
  if (!reply) {
    // The window went away: its DestroyNotify follows, or came before the question.
    if (failure && failure->error_code == XCB_WINDOW) owner_ = XCB_NONE;
  } else if (reply->type == XCB_ATOM_NONE) {
    // A manager that has published nothing yet.
  } else if (reply->format != 8) {
    problem = "it is in " + std::to_string(reply->format) + "-bit units, not bytes";
  } else if (reply->bytes_after > 0) {
    problem = "it is longer than " + std::to_string(kMaxTableLongs * 4) + " bytes";
  } else {
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    table_ = ParseXSettings(std::span(bytes, length), problem);
  }
  std::free(failure);
  std::free(reply);
  if (problem.empty()) {
    lastProblem_.clear();
  } else if (problem != lastProblem_) {
    lastProblem_ = problem;
    PrintWarning("the desktop's XSETTINGS table cannot be read (" + problem +
                 "); using the X resources");
  }
}

void XSettingsWatch::FindOwner() {
  ownerCookie_ = xcb_get_selection_owner(conn_, selection_);
  AskTable();
  ReceiveTable();
}

bool XSettingsWatch::Handle(const xcb_generic_event_t* e, bool& changed) {
  changed = false;
  if (!conn_ || selection_ == XCB_ATOM_NONE) return false;
  switch (e->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE: {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
      if (m->window != root_ || m->type != managerAtom_ || m->format != 32 ||
          m->data.data32[1] != selection_) {
        return false;
      }
      const xcb_window_t owner = m->data.data32[2];
      if (owner == XCB_NONE || owner == owner_) return true;
      Watch(owner);
      TakeTable();
      changed = true;
      return true;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      if (owner_ == XCB_NONE || p->window != owner_) return false;
      if (p->atom != tableAtom_) return true;
      RequestTable();
      TakeTable();
      changed = true;
      return true;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
      if (owner_ == XCB_NONE || d->window != owner_) return false;
      owner_ = XCB_NONE;
      table_.reset();
      // A manager that replaced this one may own the selection already, and have announced it
      // before this one's window went.
      FindOwner();
      changed = true;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sys::x11
