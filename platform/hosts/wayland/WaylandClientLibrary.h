#pragma once
// libwayland-client, loaded when the Wayland host is made rather than linked: a start on X11 or
// headless then loads neither it nor libffi. WaylandClientCalls.cpp defines the functions the
// host and the protocols' inline functions call, each forwarding to the library's.
#include <wayland-client-core.h>

#include <string>

namespace sys::wayland {

struct ClientLibrary {
  decltype(&wl_display_connect) display_connect;
  decltype(&wl_display_disconnect) display_disconnect;
  decltype(&wl_display_get_fd) display_get_fd;
  decltype(&wl_display_get_error) display_get_error;
  decltype(&wl_display_flush) display_flush;
  decltype(&wl_display_roundtrip) display_roundtrip;
  decltype(&wl_display_dispatch_pending) display_dispatch_pending;
  decltype(&wl_display_prepare_read) display_prepare_read;
  decltype(&wl_display_read_events) display_read_events;
  decltype(&wl_display_cancel_read) display_cancel_read;
  decltype(&wl_proxy_marshal_array_flags) proxy_marshal_array_flags;
  decltype(&wl_proxy_add_listener) proxy_add_listener;
  decltype(&wl_proxy_destroy) proxy_destroy;
  decltype(&wl_proxy_get_version) proxy_get_version;
  decltype(&wl_proxy_get_class) proxy_get_class;
  decltype(&wl_proxy_set_user_data) proxy_set_user_data;
  decltype(&wl_proxy_get_user_data) proxy_get_user_data;
};

// Loaded by the first call and kept; nullptr with the reason in `error` when it cannot be.
const ClientLibrary* LoadClientLibrary(std::string& error);

// The library once LoadClientLibrary has given it; ends the program when it has not, which no
// call can meet but by a host that skipped loading it.
const ClientLibrary& LoadedClientLibrary();

}  // namespace sys::wayland
