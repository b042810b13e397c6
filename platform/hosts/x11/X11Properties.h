#pragma once
// Reading and writing window properties.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys::x11 {

void SetStringProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type, std::string_view value);
void SetCardinalProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type, const std::vector<std::uint32_t>& values);

// Requests go out first and replies are read later, so several reads cost one round trip.
xcb_get_property_cookie_t RequestProperty(xcb_connection_t* conn, xcb_window_t window,
                                          xcb_atom_t property, std::uint32_t maxLongs);
// The 32-bit items of the property, or nothing if it is absent or of another format.
std::optional<std::vector<std::uint32_t>> ReceiveCardinals(xcb_connection_t* conn,
                                                           xcb_get_property_cookie_t cookie);
// The bytes of an 8-bit property, or nothing if it is absent or of another format.
std::optional<std::string> ReceiveString(xcb_connection_t* conn, xcb_get_property_cookie_t cookie);

// Sends a 32-bit client message to the root window, as the window manager expects requests.
void SendRootMessage(xcb_connection_t* conn, xcb_window_t root, xcb_window_t window,
                     xcb_atom_t type, const std::uint32_t (&data)[5]);

}  // namespace sys::x11
