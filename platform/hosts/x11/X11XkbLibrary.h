#pragma once
// libxkbcommon-x11 (which brings the XKB protocol's libxcb-xkb): the X server's keymap, compiled
// by the libxkbcommon the hosts share. Both are loaded once the first frame is out rather than
// linked: a start would pay for loading and relocating them before its first frame.
#include <xkbcommon/xkbcommon-x11.h>

#include <string>

namespace sys::x11 {

struct XkbX11Library {
  // libxcb-xkb's own name of the extension, which XCB keeps its answer under apart from ours.
  xcb_extension_t* xcb_xkb_id;
  decltype(&xkb_x11_keymap_new_from_device) keymap_new_from_device;
};

// Loaded by the first call and kept; nullptr with the reason in `error` when it cannot be, then
// and at every later call. The keyboard loads it after the shared libxkbcommon (LoadXkbLibrary),
// so that a libxkbcommon that cannot serve is named as itself.
const XkbX11Library* LoadXkbX11Library(std::string& error);

}  // namespace sys::x11
