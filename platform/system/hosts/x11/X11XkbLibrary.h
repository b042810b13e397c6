#pragma once
// libxkbcommon, libxkbcommon-x11 and the XKB protocol's libxcb-xkb, loaded at the first key
// rather than linked: a start pays for loading and relocating them, and a window that is only
// looked at never needs them. Their headers still give the types and the functions' signatures.
// The XKB protocol header names a member `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace sys::x11 {

struct XkbLibrary {
  decltype(&xcb_xkb_use_extension) use_extension;
  decltype(&xcb_xkb_use_extension_reply) use_extension_reply;
  decltype(&xcb_xkb_select_events_aux) select_events_aux;
  decltype(&xcb_xkb_per_client_flags) per_client_flags;
  decltype(&xkb_context_new) context_new;
  decltype(&xkb_context_unref) context_unref;
  decltype(&xkb_keymap_unref) keymap_unref;
  decltype(&xkb_state_unref) state_unref;
  decltype(&xkb_x11_get_core_keyboard_device_id) x11_get_core_keyboard_device_id;
  decltype(&xkb_x11_keymap_new_from_device) x11_keymap_new_from_device;
  decltype(&xkb_x11_state_new_from_device) x11_state_new_from_device;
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
