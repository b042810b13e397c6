#include "X11XkbLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace sys::x11 {
namespace {

// The soname the headers belong to; it brings libxkbcommon.so.0 and libxcb-xkb.so.1 along.
constexpr char kLibrary[] = "libxkbcommon-x11.so.0";

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<XkbLibrary> Load(std::string& error) {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  XkbLibrary x{};
  const bool found =
      Find(handle, "xcb_xkb_id", x.xcb_xkb_id) && Find(handle, "xkb_context_new", x.context_new) &&
      Find(handle, "xkb_context_unref", x.context_unref) &&
      Find(handle, "xkb_keymap_unref", x.keymap_unref) &&
      Find(handle, "xkb_state_unref", x.state_unref) &&
      Find(handle, "xkb_x11_keymap_new_from_device", x.x11_keymap_new_from_device) &&
      Find(handle, "xkb_state_new", x.state_new) &&
      Find(handle, "xkb_state_update_mask", x.state_update_mask) &&
      Find(handle, "xkb_state_key_get_one_sym", x.state_key_get_one_sym) &&
      Find(handle, "xkb_state_key_get_utf32", x.state_key_get_utf32) &&
      Find(handle, "xkb_keymap_num_layouts_for_key", x.keymap_num_layouts_for_key) &&
      Find(handle, "xkb_keymap_num_levels_for_key", x.keymap_num_levels_for_key) &&
      Find(handle, "xkb_keymap_key_get_syms_by_level", x.keymap_key_get_syms_by_level) &&
      Find(handle, "xkb_keymap_key_get_name", x.keymap_key_get_name);
  if (!found) {
    error = std::string(kLibrary) + " or a library it brings lacks a function the keyboard needs";
    dlclose(handle);
    return std::nullopt;
  }
  // Kept loaded to the end: keymaps and states made by it live as long as the host.
  return x;
}

}  // namespace

const XkbLibrary* LoadXkbLibrary(std::string& error) {
  // Never destroyed: a host that ends after the program's statics still frees its keymap.
  static std::string* const failure = new std::string;
  static const std::optional<XkbLibrary>* const library =
      new std::optional<XkbLibrary>(Load(*failure));
  if (!*library) {
    error = *failure;
    return nullptr;
  }
  return &**library;
}

}  // namespace sys::x11
