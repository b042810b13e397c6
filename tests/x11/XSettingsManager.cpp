/*
 * Plays the manager's side of XSETTINGS over the probe's connection. Start creates the window that
 * Publish writes to and Stop destroys, so a Publish needs a Start before it.
 */
#include "XSettingsManager.h"

namespace x11test {

void XSettingsManager::Start(const std::string& tableBytes) {
  xcb_connection_t* conn = probe_.Conn();
  window_ = xcb_generate_id(conn);
  xcb_create_window(conn, 0, window_, probe_.Root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  // The table is on the window before the selection is taken, so a client that finds the owner
  // finds a table there too.
  Publish(tableBytes);
  const xcb_atom_t selection = probe_.Atom("_XSETTINGS_S0");
  xcb_set_selection_owner(conn, window_, selection, XCB_CURRENT_TIME);
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
  event->response_type = XCB_CLIENT_MESSAGE;
  event->format = 32;
  event->window = probe_.Root();
  event->type = probe_.Atom("MANAGER");
  event->data.data32[0] = XCB_CURRENT_TIME;
  event->data.data32[1] = selection;
  event->data.data32[2] = window_;
  xcb_send_event(conn, 0, probe_.Root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
  probe_.Sync();
}

void XSettingsManager::Publish(const std::string& tableBytes) {
  const xcb_atom_t atom = probe_.Atom("_XSETTINGS_SETTINGS");
  xcb_change_property(probe_.Conn(), XCB_PROP_MODE_REPLACE, window_, atom, atom, 8,
                      static_cast<std::uint32_t>(tableBytes.size()), tableBytes.data());
  probe_.Sync();
}

void XSettingsManager::Stop() {
  if (window_ == XCB_NONE) return;
  // The server drops a selection whose owner window is destroyed, so nothing else is released
  // here; if a successor holds the selection by now, it keeps it.
  xcb_destroy_window(probe_.Conn(), window_);
  window_ = XCB_NONE;
  probe_.Sync();
}

}  // namespace x11test
