/*
 * Resolves the keyboard library's functions at run time into one table of pointers. LoadXkbLibrary
 * runs Load from a static's initialiser, so the first call fixes the outcome: later calls return
 * the same table, or nullptr with the same stored reason. Load hands out a table only when each
 * listed name was found, so users of it need not test single members for null.
 */
#include "WaylandXkbLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace sys::wayland {
namespace {

constexpr char kLibrary[] = "libxkbcommon.so.0";

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<XkbLibrary> Load(std::string& error) {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message as it returns it, so the result is read once and kept.
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  XkbLibrary x{};
  const bool found =
      Find(handle, "xkb_context_new", x.context_new) &&
      Find(handle, "xkb_context_unref", x.context_unref) &&
      Find(handle, "xkb_keymap_new_from_buffer", x.keymap_new_from_buffer) &&
      Find(handle, "xkb_keymap_unref", x.keymap_unref) &&
      Find(handle, "xkb_keymap_key_repeats", x.keymap_key_repeats) &&
      Find(handle, "xkb_state_new", x.state_new) &&
      Find(handle, "xkb_state_unref", x.state_unref) &&
      Find(handle, "xkb_state_update_mask", x.state_update_mask) &&
      Find(handle, "xkb_state_mod_name_is_active", x.state_mod_name_is_active) &&
      Find(handle, "xkb_state_key_get_one_sym", x.state_key_get_one_sym) &&
      Find(handle, "xkb_state_key_get_utf32", x.state_key_get_utf32) &&
      Find(handle, "xkb_keymap_num_layouts_for_key", x.keymap_num_layouts_for_key) &&
      Find(handle, "xkb_keymap_num_levels_for_key", x.keymap_num_levels_for_key) &&
      Find(handle, "xkb_keymap_key_get_syms_by_level", x.keymap_key_get_syms_by_level) &&
      Find(handle, "xkb_keymap_key_get_name", x.keymap_key_get_name);
  if (!found) {
    error = std::string(kLibrary) + " lacks a function the keyboard needs";
    // Closed only on this path; on success the handle stays open, because the pointers in `x` are
    // valid only while the library is mapped.
    dlclose(handle);
    return std::nullopt;
  }
  return x;
}

}  // namespace

const XkbLibrary* LoadXkbLibrary(std::string& error) {
  // Never destroyed: keymaps made by it may outlive the program's statics.
  static std::string* const failure = new std::string;
  // Must follow `failure`, which Load writes to during this initialisation.
  static const std::optional<XkbLibrary>* const library =
      new std::optional<XkbLibrary>(Load(*failure));
  if (!*library) {
    error = *failure;
    return nullptr;
  }
  return &**library;
}

}  // namespace sys::wayland
