/*
 * Opens libwayland-client at run time and gives out a table of pointers to its functions. The
 * first request runs Load through the static in Library, and the outcome, good or bad, stays for
 * the life of the process, so a failed load is not tried again. LoadClientLibrary suits a caller
 * that can go on without the library; LoadedClientLibrary suits one that cannot, as it aborts
 * instead.
 */
#include "WaylandClientLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace sys::wayland {
namespace {

constexpr char kLibrary[] = "libwayland-client.so.0";

// Records the first name not found in `missing`.
template <typename Function>
bool Find(void* handle, const char* name, Function& out, const char*& missing) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (!out) missing = name;
  return out != nullptr;
}

std::optional<ClientLibrary> Load(std::string& error) {
  // RTLD_NOW makes unresolved symbols fail here rather than at some later call. RTLD_LOCAL keeps
  // the library's names out of the global scope, where the program defines functions of the same
  // names.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  ClientLibrary c{};
  const char* missing = nullptr;
  // The chain stops at the first name not found, so `missing` is set whenever `found` is false.
  const bool found =
      Find(handle, "wl_display_connect", c.display_connect, missing) &&
      Find(handle, "wl_display_disconnect", c.display_disconnect, missing) &&
      Find(handle, "wl_display_get_fd", c.display_get_fd, missing) &&
      Find(handle, "wl_display_get_error", c.display_get_error, missing) &&
      Find(handle, "wl_display_flush", c.display_flush, missing) &&
      Find(handle, "wl_display_roundtrip", c.display_roundtrip, missing) &&
      Find(handle, "wl_display_dispatch_pending", c.display_dispatch_pending, missing) &&
      Find(handle, "wl_display_prepare_read", c.display_prepare_read, missing) &&
      Find(handle, "wl_display_read_events", c.display_read_events, missing) &&
      Find(handle, "wl_display_cancel_read", c.display_cancel_read, missing) &&
      Find(handle, "wl_proxy_marshal_array_flags", c.proxy_marshal_array_flags, missing) &&
      Find(handle, "wl_proxy_add_listener", c.proxy_add_listener, missing) &&
      Find(handle, "wl_proxy_destroy", c.proxy_destroy, missing) &&
      Find(handle, "wl_proxy_get_version", c.proxy_get_version, missing) &&
      Find(handle, "wl_proxy_get_class", c.proxy_get_class, missing) &&
      Find(handle, "wl_proxy_set_user_data", c.proxy_set_user_data, missing) &&
      Find(handle, "wl_proxy_get_user_data", c.proxy_get_user_data, missing);
  if (!found) {
    // A libwayland older than 1.20 lacks wl_proxy_marshal_array_flags.
    error = std::string(kLibrary) + " lacks " + missing;
    // No pointer into the library leaves on this path. After a success the handle stays open,
    // since the table points into it.
    dlclose(handle);
    return std::nullopt;
  }
  return c;
}

const std::optional<ClientLibrary>& Library(std::string& error) {
  // Never destroyed: proxies may be destroyed by the program's statics.
  static std::string* const failure = new std::string;
  // A function's static is initialised once, even with several threads calling; `failure` comes
  // first because Load writes to it.
  static const std::optional<ClientLibrary>* const library =
      new std::optional<ClientLibrary>(Load(*failure));
  // Copied on each call, so that later callers learn the reason too.
  if (!*library) error = *failure;
  return *library;
}

}  // namespace

const ClientLibrary* LoadClientLibrary(std::string& error) {
  const std::optional<ClientLibrary>& library = Library(error);
  return library ? &*library : nullptr;
}

const ClientLibrary& LoadedClientLibrary() {
  std::string error;
  const ClientLibrary* library = LoadClientLibrary(error);
  if (!library) {
    std::fprintf(stderr, "%s called before it was loaded: %s\n", kLibrary, error.c_str());
    std::abort();
  }
  return *library;
}

}  // namespace sys::wayland
