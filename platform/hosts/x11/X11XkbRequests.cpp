#include "X11XkbRequests.h"

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <memory>

#include "X11XkbProtocol.h"

namespace sys::x11 {

namespace {

xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// Sends one request of the extension: its fixed part and, for SelectEvents, the list after it.
// XCB fills in the opcodes and the length and may use the two entries before `parts`.
unsigned Send(xcb_connection_t* conn, std::uint8_t minor, bool hasReply, void* fixed,
              std::size_t fixedSize, void* list = nullptr, std::size_t listSize = 0) {
  iovec vector[4] = {};
  vector[2] = {fixed, fixedSize};
  vector[3] = {list, listSize};
  const xcb_protocol_request_t request = {list ? 2u : 1u, &g_xkbExtension, minor,
                                          static_cast<std::uint8_t>(hasReply ? 0 : 1)};
  // Errors of a request with an answer come with the answer.
  return xcb_send_request(conn, hasReply ? XCB_REQUEST_CHECKED : 0, vector + 2, &request);
}

}  // namespace

xcb_extension_t& XkbExtension() {
  return g_xkbExtension;
}

XkbSetupCookies SendXkbSetup(xcb_connection_t* conn) {
  XkbSetupCookies cookies;
  // The version xkbcommon reads keymaps with.
  xcb_xkb_use_extension_request_t use{};
  use.wantedMajor = 1;
  use.wantedMinor = 0;
  cookies.useExtension = Send(conn, XCB_XKB_USE_EXTENSION, true, &use, sizeof use);

  // Every change of the keymap, whether a new one (a layout set with setxkbmap) or a part of it
  // (a key remapped by a core client), and every change of the modifiers and groups.
  const std::uint16_t mapParts =
      XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
      XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
      XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events_request_t select{};
  select.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
  select.affectWhich = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                       XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  select.affectMap = mapParts;
  select.map = mapParts;
  // The details of the selected event types that have any, in the order of their bits: the new
  // keyboard's, then the state's. Four 16-bit fields, so no padding follows.
  const std::uint16_t keyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_DEVICE_ID;
  const std::uint16_t stateParts =
      XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
      XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
      XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  std::uint16_t details[4] = {keyboardDetails, keyboardDetails, stateParts, stateParts};
  Send(conn, XCB_XKB_SELECT_EVENTS, false, &select, sizeof select, details, sizeof details);

  xcb_xkb_per_client_flags_request_t flags{};
  flags.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
  flags.change = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  flags.value = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_discard_reply(conn, Send(conn, XCB_XKB_PER_CLIENT_FLAGS, true, &flags, sizeof flags));

  // Asked after the selection: every change after the answer is notified.
  xcb_xkb_get_state_request_t state{};
  state.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
  cookies.state = Send(conn, XCB_XKB_GET_STATE, true, &state, sizeof state);
  return cookies;
}

bool ReceiveUseExtension(xcb_connection_t* conn, unsigned cookie, std::string& error) {
  xcb_generic_error_t* failure = nullptr;
  std::unique_ptr<xcb_xkb_use_extension_reply_t, FreeDeleter> reply(
      static_cast<xcb_xkb_use_extension_reply_t*>(xcb_wait_for_reply(conn, cookie, &failure)));
  std::free(failure);
  if (reply && reply->supported) return true;
  error = "the X server's XKEYBOARD extension refused version 1.0";
  return false;
}

std::optional<XkbStateAnswer> ReceiveState(xcb_connection_t* conn, unsigned cookie) {
  xcb_generic_error_t* failure = nullptr;
  std::unique_ptr<xcb_xkb_get_state_reply_t, FreeDeleter> reply(
      static_cast<xcb_xkb_get_state_reply_t*>(xcb_wait_for_reply(conn, cookie, &failure)));
  std::free(failure);
  if (!reply) return std::nullopt;
  XkbStateAnswer answer;
  answer.deviceId = reply->deviceID;
  answer.state = {reply->baseMods,  reply->latchedMods,  reply->lockedMods,
                  reply->baseGroup, reply->latchedGroup, reply->lockedGroup};
  return answer;
}

}  // namespace sys::x11
