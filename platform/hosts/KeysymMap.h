#pragma once
// Keysyms to classic virtual keys: XKB names the keys alike for every host that reads them
// through xkbcommon.
#include <xkbcommon/xkbcommon.h>

namespace sys {

// The virtual key of a keysym, 0 if it has none. Letters of either case give 'A'..'Z', digits
// '0'..'9', Latin punctuation the classic OEM codes of a US keyboard.
int KeysymToVirtualKey(xkb_keysym_t sym);

// Whether `vk` names a key by the character it types (a letter, digit or punctuation), so that
// its virtual key follows the key's position in the Latin layout rather than the current one.
bool IsCharacterKey(int vk);

// The letter or digit a key has on a US keyboard, from its XKB position name ("AC01" is 'A'), or
// 0. Layouts without Latin letters still name their letter keys by this.
int KeyNameToVirtualKey(const char* name);

}  // namespace sys
