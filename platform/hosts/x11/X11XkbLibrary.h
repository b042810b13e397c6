#pragma once
// libxkbcommon and libxkbcommon-x11 (which brings the XKB protocol's libxcb-xkb), loaded once the
// first frame is out rather than linked: a start would pay for loading and relocating them before
// its first frame. Their headers still give the types and the functions' signatures.
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace sys::x11 {

struct XkbLibrary {
  // libxcb-xkb's own name of the extension, which XCB keeps its answer under apart from ours.
  xcb_extension_t* xcb_xkb_id;
  decltype(&xkb_context_new) context_new;
  decltype(&xkb_context_unref) context_unref;
  decltype(&xkb_keymap_unref) keymap_unref;
  decltype(&xkb_state_unref) state_unref;
  decltype(&xkb_x11_keymap_new_from_device) x11_keymap_new_from_device;
  decltype(&xkb_state_new) state_new;
  decltype(&xkb_state_update_mask) state_update_mask;
  decltype(&xkb_state_key_get_one_sym) state_key_get_one_sym;
  decltype(&xkb_state_key_get_utf32) state_key_get_utf32;
  decltype(&xkb_keymap_num_layouts_for_key) keymap_num_layouts_for_key;
  decltype(&xkb_keymap_num_levels_for_key) keymap_num_levels_for_key;
  decltype(&xkb_keymap_key_get_syms_by_level) keymap_key_get_syms_by_level;
  decltype(&xkb_keymap_key_get_name) keymap_key_get_name;
};

// The libraries, loaded by the first call and kept; nullptr with the reason in `error` when it
// cannot be loaded, then and at every later call.
const XkbLibrary* LoadXkbLibrary(std::string& error);

}  // namespace sys::x11
