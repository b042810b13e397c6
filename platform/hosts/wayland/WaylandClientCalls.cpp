// The functions of libwayland-client the host and the protocols' inline functions call, defined
// here so that the program needs no link to the library: each forwards to the loaded library.
#include <wayland-client-core.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "WaylandClientLibrary.h"
#include "WaylandMarshal.h"
#include "protocol-interfaces.h"

namespace {

using sys::wayland::LoadedClientLibrary;

// Requests come from inline functions that have no way to report a failure, so one that cannot be
// encoded ends the program after naming its opcode and the proxy's class.
[[noreturn]] void CannotMarshal(wl_proxy* proxy, std::uint32_t opcode) {
  const char* name = LoadedClientLibrary().proxy_get_class(proxy);
  std::fprintf(stderr, "cannot send request %u of a %s: its interface is not compiled in\n",
               static_cast<unsigned>(opcode), name ? name : "proxy");
  std::abort();
}

}  // namespace

extern "C" {

// Loads the library if nothing has yet. A failed load gives nullptr just as a failed connection
// does, and its reason is dropped with `error`, so a caller that wants the reason calls
// LoadClientLibrary first.
wl_display* wl_display_connect(const char* name) {
  std::string error;
  const sys::wayland::ClientLibrary* library = sys::wayland::LoadClientLibrary(error);
  return library ? library->display_connect(name) : nullptr;
}

void wl_display_disconnect(wl_display* display) {
  LoadedClientLibrary().display_disconnect(display);
}

int wl_display_get_fd(wl_display* display) {
  return LoadedClientLibrary().display_get_fd(display);
}

int wl_display_get_error(wl_display* display) {
  return LoadedClientLibrary().display_get_error(display);
}

int wl_display_flush(wl_display* display) {
  return LoadedClientLibrary().display_flush(display);
}

int wl_display_roundtrip(wl_display* display) {
  return LoadedClientLibrary().display_roundtrip(display);
}

int wl_display_dispatch_pending(wl_display* display) {
  return LoadedClientLibrary().display_dispatch_pending(display);
}

// After a result of 0 the thread owes the library either wl_display_read_events or
// wl_display_cancel_read; any other result means that queued events must be dispatched first.
int wl_display_prepare_read(wl_display* display) {
  return LoadedClientLibrary().display_prepare_read(display);
}

int wl_display_read_events(wl_display* display) {
  return LoadedClientLibrary().display_read_events(display);
}

void wl_display_cancel_read(wl_display* display) {
  LoadedClientLibrary().display_cancel_read(display);
}

// Variadic arguments cannot be handed on to another variadic function, so they are unpacked here
// and go through the library's array entry. `interface` describes the object the request creates,
// not `proxy` itself.
wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy, std::uint32_t opcode,
                                 const wl_interface* interface, std::uint32_t version,
                                 std::uint32_t flags, ...) {
  const sys::wayland::ClientLibrary& library = LoadedClientLibrary();
  // The library takes the arguments as an array, read by the request's signature in the proxy's
  // interface, which the library gives only by name.
  const wl_interface* own = sys::wayland::FindInterface(
      std::span(kProtocolInterfaces, kProtocolInterfaceCount), library.proxy_get_class(proxy));
  // The opcode indexes `methods`, so it is checked before the signature is read: with a
  // method_count of 3, opcodes 0 to 2 pass and 3 ends the program.
  if (!own || opcode >= static_cast<std::uint32_t>(own->method_count)) {
    CannotMarshal(proxy, opcode);
  }
  wl_argument args[sys::wayland::kMaxMessageArguments];
  std::va_list values;
  va_start(values, flags);
  const int count =
      sys::wayland::ReadMessageArguments(own->methods[opcode].signature, values, args);
  va_end(values);
  // A negative count means the signature could not be followed, so `args` must not reach the
  // library.
  if (count < 0) CannotMarshal(proxy, opcode);
  // With WL_MARSHAL_FLAG_DESTROY in `flags` the library destroys the proxy as well, so nothing may
  // use `proxy` after this call.
  return library.proxy_marshal_array_flags(proxy, opcode, interface, version, flags, args);
}

// The library keeps the pointer to the listener table, not a copy, so the table must live as long
// as the proxy.
int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
  return LoadedClientLibrary().proxy_add_listener(proxy, implementation, data);
}

void wl_proxy_destroy(wl_proxy* proxy) {
  LoadedClientLibrary().proxy_destroy(proxy);
}

std::uint32_t wl_proxy_get_version(wl_proxy* proxy) {
  return LoadedClientLibrary().proxy_get_version(proxy);
}

void wl_proxy_set_user_data(wl_proxy* proxy, void* user_data) {
  LoadedClientLibrary().proxy_set_user_data(proxy, user_data);
}

void* wl_proxy_get_user_data(wl_proxy* proxy) {
  return LoadedClientLibrary().proxy_get_user_data(proxy);
}

}  // extern "C"
