// xquery: what the end-to-end tests ask the X server that xprop does not show.
//   xquery counter ID      the value of a SYNC counter (a window's _NET_WM_SYNC_REQUEST_COUNTER,
//                          as xprop shows it), as the window manager reads it
//   xquery owner NAME      the window that owns the selection NAME (such as _NET_WM_CM_S0, held
//                          by a running compositor), or 0x0
//   xquery time            the server's time now, as its next event will carry it
// Exit code 1 when the display, the counter or the selection cannot be read, 2 for bad usage.
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: xquery counter ID | xquery owner NAME | xquery time\n");
  return 2;
}

int Counter(xcb_connection_t* conn, const char* text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long id = std::strtoul(text, &end, 0);
  if (errno || end == text || *end || id == 0 || id > UINT32_MAX) {
    std::fprintf(stderr, "xquery: \"%s\" is no counter id\n", text);
    return 2;
  }
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(conn, &xcb_sync_id);
  if (!sync || !sync->present) {
    std::fprintf(stderr, "xquery: the server has no SYNC extension\n");
    return 1;
  }
  std::free(xcb_sync_initialize_reply(
      conn, xcb_sync_initialize(conn, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
  xcb_generic_error_t* error = nullptr;
  xcb_sync_query_counter_reply_t* reply = xcb_sync_query_counter_reply(
      conn, xcb_sync_query_counter(conn, static_cast<xcb_sync_counter_t>(id)), &error);
  int status = 1;
  if (reply) {
    const std::uint64_t bits =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(reply->counter_value.hi)) << 32 |
        reply->counter_value.lo;
    std::printf("%" PRId64 "\n", static_cast<std::int64_t>(bits));
    status = 0;
  } else {
    std::fprintf(stderr, "xquery: %#lx is no counter (error %d)\n", id,
                 error ? error->error_code : 0);
  }
  std::free(reply);
  std::free(error);
  return status;
}

int Owner(xcb_connection_t* conn, const char* name) {
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!atom) {
    std::fprintf(stderr, "xquery: cannot intern %s\n", name);
    return 1;
  }
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atom->atom), nullptr);
  std::free(atom);
  if (!owner) {
    std::fprintf(stderr, "xquery: cannot read the owner of %s\n", name);
    return 1;
  }
  std::printf("%#x\n", owner->owner);
  std::free(owner);
  return 0;
}

int Time(xcb_connection_t* conn) {
  // A property change on a window of our own comes back with the server's time.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  const xcb_window_t window = xcb_generate_id(conn);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(conn, 0, window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(conn);
  while (xcb_generic_event_t* e = xcb_wait_for_event(conn)) {
    const bool property = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
    if (property) {
      std::printf("%u\n", reinterpret_cast<const xcb_property_notify_event_t*>(e)->time);
    }
    std::free(e);
    if (property) return 0;
  }
  std::fprintf(stderr, "xquery: the connection broke\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if ((command == "counter" || command == "owner") ? argc != 3 : (command != "time" || argc != 2)) {
    return Usage();
  }
  xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn)) {
    std::fprintf(stderr, "xquery: cannot open the display\n");
    xcb_disconnect(conn);
    return 1;
  }
  const int status = command == "counter" ? Counter(conn, argv[2])
                     : command == "owner" ? Owner(conn, argv[2])
                                          : Time(conn);
  xcb_disconnect(conn);
  return status;
}
