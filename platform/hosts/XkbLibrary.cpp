/*
 * Opens libxkbcommon at run time and fills a table of its functions, which hosts call through
 * instead of linking the library. The table is all or nothing: one missing function makes the
 * whole load fail with a reason. The outcome of the first load, good or bad, serves every later
 * call.
 */
#include "XkbLibrary.h"

#include <optional>

#include "LibraryLoading.h"

namespace sys {
namespace {

// The soname the header belongs to.
constexpr char kLibrary[] = "libxkbcommon.so.0";

std::optional<XkbLibrary> Load(std::string& error) {
  void* handle = OpenLibrary(kLibrary, error);
  if (!handle) return std::nullopt;
  XkbLibrary x{};
  LibrarySymbols s(handle, kLibrary);
  // Find casts to whatever type the member has, so a name paired with the wrong member still
  // compiles.
  s.Find("xkb_context_new", x.context_new);
  s.Find("xkb_context_unref", x.context_unref);
  s.Find("xkb_keymap_new_from_buffer", x.keymap_new_from_buffer);
  s.Find("xkb_keymap_unref", x.keymap_unref);
  s.Find("xkb_keymap_key_repeats", x.keymap_key_repeats);
  s.Find("xkb_keymap_num_layouts_for_key", x.keymap_num_layouts_for_key);
  s.Find("xkb_keymap_num_levels_for_key", x.keymap_num_levels_for_key);
  s.Find("xkb_keymap_key_get_syms_by_level", x.keymap_key_get_syms_by_level);
  s.Find("xkb_keymap_key_get_name", x.keymap_key_get_name);
  s.Find("xkb_state_new", x.state_new);
  s.Find("xkb_state_unref", x.state_unref);
  s.Find("xkb_state_get_keymap", x.state_get_keymap);
  s.Find("xkb_state_update_mask", x.state_update_mask);
  s.Find("xkb_state_mod_name_is_active", x.state_mod_name_is_active);
  s.Find("xkb_state_key_get_one_sym", x.state_key_get_one_sym);
  s.Find("xkb_state_key_get_utf32", x.state_key_get_utf32);
  // One check after all the lookups is enough, because the first missing name is kept and later
  // lookups leave it alone.
  if (s.Failed(error)) return std::nullopt;
  // Kept loaded to the end: keymaps and states made by it live as long as their host.
  return x;
}

}  // namespace

const XkbLibrary* LoadXkbLibrary(std::string& error) {
  return LoadOnce<Load>(error);
}

}  // namespace sys
