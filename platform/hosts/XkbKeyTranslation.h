#pragma once
// A key in an xkbcommon state as the classic system sees it: its virtual key and the character
// it types. What surrounds that stays with each host: where its key codes and modifiers come
// from, and which presses are repeats.
#include <xkbcommon/xkbcommon.h>

#include "Host.h"
#include "XkbLibrary.h"

namespace sys {

// The event for `keycode` (XKB's code) in `state`, made by `xkb`. The virtual key follows the
// key's place on the Latin layout, so that Ctrl+C is the same key in every layout; `ch` is filled
// on presses only, and is 0 while `modifiers` (the host's kMod bits, which the event carries as
// they are) hold Ctrl. Without a state (no keymap yet) the key has neither. `repeat` is left
// false.
HostKeyEvent TranslateXkbKey(const XkbLibrary* xkb, xkb_state* state, xkb_keycode_t keycode,
                             bool down, unsigned modifiers);

}  // namespace sys
