#pragma once
// XKB's setup for this client and the question for the keyboard's state, written as plain
// requests: start-up sends them with its other questions and loads no XKB library for them, and
// the answers are taken later, when the keyboard first needs them.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

#include "X11XkbState.h"

namespace sys::x11 {

// The XKEYBOARD extension as XCB knows it by name, for xcb_prefetch_extension_data and
// xcb_get_extension_data.
xcb_extension_t& XkbExtension();

struct XkbSetupCookies {
  unsigned useExtension = 0;
  unsigned state = 0;  // the core keyboard's GetState
};

// Sends, for the core keyboard: UseExtension; the selection of the new-keyboard, map and state
// notifications; detectable auto-repeat (auto-repeat then sends presses only); and GetState, whose
// answer comes after every notification selected. The extension must be present.
XkbSetupCookies SendXkbSetup(xcb_connection_t* conn);

// The answer to UseExtension; false with the reason when the server refused the version.
bool ReceiveUseExtension(xcb_connection_t* conn, unsigned cookie, std::string& error);

struct XkbStateAnswer {
  std::uint8_t deviceId = 0;  // the core keyboard's own device
  XkbModifierState state;
};
// The answer to GetState, or nothing when the server sent an error or no answer.
std::optional<XkbStateAnswer> ReceiveState(xcb_connection_t* conn, unsigned cookie);

}  // namespace sys::x11
