#pragma once
// libxkbcommon, loaded when the compositor first sends a keymap rather than linked, as the X11
// host does: a start pays for loading it only once keys can come. Its header gives the types and
// the functions' signatures.
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace sys::wayland {

struct XkbLibrary {
  decltype(&xkb_context_new) context_new;
  decltype(&xkb_context_unref) context_unref;
  decltype(&xkb_keymap_new_from_buffer) keymap_new_from_buffer;
  decltype(&xkb_keymap_unref) keymap_unref;
  decltype(&xkb_keymap_key_repeats) keymap_key_repeats;
  decltype(&xkb_state_new) state_new;
  decltype(&xkb_state_unref) state_unref;
  decltype(&xkb_state_update_mask) state_update_mask;
  decltype(&xkb_state_mod_name_is_active) state_mod_name_is_active;
  decltype(&xkb_state_key_get_one_sym) state_key_get_one_sym;
  decltype(&xkb_state_key_get_utf32) state_key_get_utf32;
  decltype(&xkb_keymap_num_layouts_for_key) keymap_num_layouts_for_key;
  decltype(&xkb_keymap_num_levels_for_key) keymap_num_levels_for_key;
  decltype(&xkb_keymap_key_get_syms_by_level) keymap_key_get_syms_by_level;
  decltype(&xkb_keymap_key_get_name) keymap_key_get_name;
};

// Loaded by the first call and kept; nullptr with the reason in `error` when it cannot be.
const XkbLibrary* LoadXkbLibrary(std::string& error);

}  // namespace sys::wayland
