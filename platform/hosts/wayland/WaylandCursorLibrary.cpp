// libwayland-cursor, loaded when the pointer first needs a cursor rather than linked: the
// functions the host calls are defined here, each forwarding to the loaded library's. Loading it
// brings libwayland-client as a dependency, which is the copy the host has loaded already.
#include <dlfcn.h>
#include <wayland-cursor.h>

#include <optional>
#include <string>

#include "Warnings.h"

namespace {

constexpr char kLibrary[] = "libwayland-cursor.so.0";

struct CursorLibrary {
  decltype(&wl_cursor_theme_load) theme_load;
  decltype(&wl_cursor_theme_destroy) theme_destroy;
  decltype(&wl_cursor_theme_get_cursor) theme_get_cursor;
  decltype(&wl_cursor_image_get_buffer) image_get_buffer;
};

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<CursorLibrary> Load() {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    sys::PrintWarning(why ? why : std::string("cannot load ") + kLibrary);
    return std::nullopt;
  }
  CursorLibrary c{};
  if (!(Find(handle, "wl_cursor_theme_load", c.theme_load) &&
        Find(handle, "wl_cursor_theme_destroy", c.theme_destroy) &&
        Find(handle, "wl_cursor_theme_get_cursor", c.theme_get_cursor) &&
        Find(handle, "wl_cursor_image_get_buffer", c.image_get_buffer))) {
    sys::PrintWarning(std::string(kLibrary) + " lacks a function the cursors need");
    dlclose(handle);
    return std::nullopt;
  }
  return c;
}

// Never destroyed: a theme may be destroyed by the program's statics.
const std::optional<CursorLibrary>& Library() {
  static const std::optional<CursorLibrary>* const library =
      new std::optional<CursorLibrary>(Load());
  return *library;
}

}  // namespace

extern "C" {

// The only way in: the others take what a loaded theme gave.
wl_cursor_theme* wl_cursor_theme_load(const char* name, int size, wl_shm* shm) {
  const std::optional<CursorLibrary>& library = Library();
  return library ? library->theme_load(name, size, shm) : nullptr;
}

void wl_cursor_theme_destroy(wl_cursor_theme* theme) {
  Library()->theme_destroy(theme);
}

wl_cursor* wl_cursor_theme_get_cursor(wl_cursor_theme* theme, const char* name) {
  return Library()->theme_get_cursor(theme, name);
}

wl_buffer* wl_cursor_image_get_buffer(wl_cursor_image* image) {
  return Library()->image_get_buffer(image);
}

}  // extern "C"
