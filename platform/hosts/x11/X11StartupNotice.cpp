/*
 * A launch id is taken from the environment, may yield the time of the user's action, and is
 * wrapped in a "remove" message that goes out in pieces. The steps share no state: the caller
 * holds the id between them, and has to keep it, since taking it a second time gives an empty
 * string.
 */
#include "X11StartupNotice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace sys::x11 {

namespace {

constexpr std::size_t kChunk = 20;  // the data of one 8-bit client message

}  // namespace

std::string TakeStartupId() {
  const char* value = std::getenv("DESKTOP_STARTUP_ID");
  // Copied before unsetenv, which may invalidate the pointer getenv returned.
  std::string id = value ? value : "";
  unsetenv("DESKTOP_STARTUP_ID");
  return id;
}

std::optional<std::uint32_t> StartupTime(std::string_view id) {
  constexpr std::string_view kMark = "_TIME";
  // The last mark counts, as the text before it may hold "_TIME" too: "a_TIME_b_TIME123" gives
  // 123.
  const std::size_t mark = id.rfind(kMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view digits = id.substr(mark + kMark.size());
  // Ten digits are enough for 4294967295, and any ten fit in 64 bits, so the range can be checked
  // after the loop.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t time = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    time = time * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (time == 0 || time > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(time);
}

std::string StartupRemoveMessage(std::string_view id) {
  std::string message = "remove: ID=\"";
  for (const char c : id) {
    if (c == '"' || c == '\\') message.push_back('\\');
    message.push_back(c);
  }
  message.push_back('"');
  return message;
}

void SendStartupMessage(const Display& display, std::string_view message) {
  xcb_connection_t* conn = display.conn;
  const xcb_window_t root = display.screen->root;
  // Receivers put the pieces together by this window, which only has to exist while they are
  // sent.
  const xcb_window_t sender = xcb_generate_id(conn);
  xcb_create_window(conn, XCB_COPY_FROM_PARENT, sender, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  std::string text(message);
  text.push_back('\0');
  // A message of 45 bytes becomes 46 with its nul and goes as 20, 20 and 6; the zeroed buffer pads
  // the last piece.
  for (std::size_t at = 0; at < text.size(); at += kChunk) {
    char buffer[32] = {};
    auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
    event->response_type = XCB_CLIENT_MESSAGE;
    event->format = 8;
    event->window = sender;
    event->type = display.atoms[at == 0 ? AtomId::NetStartupInfoBegin : AtomId::NetStartupInfo];
    const std::size_t n = std::min(kChunk, text.size() - at);
    std::memcpy(event->data.data8, text.data() + at, n);
    // The mask picks the receivers: clients that selected property changes on the root.
    xcb_send_event(conn, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, buffer);
  }
  xcb_destroy_window(conn, sender);
  xcb_flush(conn);
}

}  // namespace sys::x11
