/*
 * Window properties are written in one step and read in two: a request yields a cookie, and the
 * matching receive function later trades it for a copy of the value. Both receive functions free
 * the reply themselves, so callers own only plain C++ values. Nothing here flushes the connection,
 * so writes and messages may stay in xcb's buffer until the caller flushes or waits for a reply.
 */
#include "X11Properties.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace sys::x11 {

void SetStringProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type, std::string_view value) {
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<std::uint32_t>(value.size()), value.data());
}

// The length counts 32-bit items, not bytes: three values are passed as 3 and travel as 12 bytes.
void SetCardinalProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type, const std::vector<std::uint32_t>& values) {
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                      static_cast<std::uint32_t>(values.size()), values.data());
}

// maxLongs counts units of four bytes even for text, so 2 yields at most 8 characters. The zero
// after the connection keeps the property in place after the read.
xcb_get_property_cookie_t RequestProperty(xcb_connection_t* conn, xcb_window_t window,
                                          xcb_atom_t property, std::uint32_t maxLongs) {
  return xcb_get_property(conn, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs);
}

std::optional<std::vector<std::uint32_t>> ReceiveCardinals(xcb_connection_t* conn,
                                                           xcb_get_property_cookie_t cookie) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(conn, cookie, nullptr);
  std::optional<std::vector<std::uint32_t>> result;
  // A failed request gives a null reply, an absent property the type None. A property that exists
  // but is empty passes and yields an empty vector, not nullopt.
  if (reply && reply->type != XCB_ATOM_NONE && reply->format == 32) {
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    result.emplace(items, items + count);
  }
  std::free(reply);
  return result;
}

std::optional<std::string> ReceiveString(xcb_connection_t* conn, xcb_get_property_cookie_t cookie) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(conn, cookie, nullptr);
  std::optional<std::string> result;
  if (reply && reply->type != XCB_ATOM_NONE && reply->format == 8) {
    result.emplace(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return result;
}

void SendRootMessage(xcb_connection_t* conn, xcb_window_t root, xcb_window_t window,
                     xcb_atom_t type, const std::uint32_t (&data)[5]) {
  // send_event copies a full 32-byte event whatever its type.
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
  event->response_type = XCB_CLIENT_MESSAGE;
  event->format = 32;
  event->window = window;
  event->type = type;
  // The array reference keeps sizeof at 20 bytes; a pointer parameter would copy only a pointer's
  // size.
  std::memcpy(event->data.data32, data, sizeof data);
  xcb_send_event(conn, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, buffer);
}

}  // namespace sys::x11
