#pragma once
// libxkbcommon, loaded when a host first needs a keymap rather than linked: a start pays for
// loading and relocating it only once keys can come. Its header gives the types and the
// functions' signatures. What a host alone needs (the X server's keymap) it loads beside this.
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace sys {

struct XkbLibrary {
  decltype(&xkb_context_new) context_new;
  decltype(&xkb_context_unref) context_unref;
  decltype(&xkb_keymap_new_from_buffer) keymap_new_from_buffer;
  decltype(&xkb_keymap_unref) keymap_unref;
  decltype(&xkb_keymap_key_repeats) keymap_key_repeats;
  decltype(&xkb_keymap_num_layouts_for_key) keymap_num_layouts_for_key;
  decltype(&xkb_keymap_num_levels_for_key) keymap_num_levels_for_key;
  decltype(&xkb_keymap_key_get_syms_by_level) keymap_key_get_syms_by_level;
  decltype(&xkb_keymap_key_get_name) keymap_key_get_name;
  decltype(&xkb_state_new) state_new;
  decltype(&xkb_state_unref) state_unref;
  decltype(&xkb_state_get_keymap) state_get_keymap;
  decltype(&xkb_state_update_mask) state_update_mask;
  decltype(&xkb_state_mod_name_is_active) state_mod_name_is_active;
  decltype(&xkb_state_key_get_one_sym) state_key_get_one_sym;
  decltype(&xkb_state_key_get_utf32) state_key_get_utf32;
};

// Loaded by the first call and kept; nullptr with the reason (the library that cannot be loaded,
// or the function it lacks) in `error`, then and at every later call.
const XkbLibrary* LoadXkbLibrary(std::string& error);

}  // namespace sys
