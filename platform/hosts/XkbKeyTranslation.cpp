#include "XkbKeyTranslation.h"

#include <algorithm>
#include <cstdint>

#include "Keys.h"
#include "KeysymMap.h"

namespace sys {
namespace {

int VirtualKeyOf(const XkbLibrary& xkb, xkb_keymap* keymap, xkb_keycode_t keycode,
                 xkb_keysym_t sym) {
  const int vk = KeysymToVirtualKey(sym);
  if (vk != 0 && !IsCharacterKey(vk)) return vk;
  // Letters, digits and punctuation are named by where they sit on the Latin layout. The first
  // layout that has one there decides.
  const xkb_layout_index_t layouts = xkb.keymap_num_layouts_for_key(keymap, keycode);
  for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
    const xkb_level_index_t levels =
        std::min<xkb_level_index_t>(2, xkb.keymap_num_levels_for_key(keymap, keycode, layout));
    for (xkb_level_index_t level = 0; level < levels; ++level) {
      const xkb_keysym_t* syms = nullptr;
      const int count = xkb.keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms);
      for (int i = 0; i < count; ++i) {
        const int positional = KeysymToVirtualKey(syms[i]);
        if (IsCharacterKey(positional)) return positional;
      }
    }
  }
  // No Latin layout has the key: the US keyboard's letter at its place.
  if (const int byName = KeyNameToVirtualKey(xkb.keymap_key_get_name(keymap, keycode)))
    return byName;
  return vk;
}

}  // namespace

HostKeyEvent TranslateXkbKey(const XkbLibrary* xkb, xkb_state* state, xkb_keycode_t keycode,
                             bool down, unsigned modifiers) {
  HostKeyEvent key;
  key.down = down;
  key.modifiers = modifiers;
  if (!state) return key;
  const xkb_keysym_t sym = xkb->state_key_get_one_sym(state, keycode);
  key.vk = VirtualKeyOf(*xkb, xkb->state_get_keymap(state), keycode, sym);
  if (down && !(modifiers & kModCtrl)) {
    std::uint32_t ch = xkb->state_key_get_utf32(state, keycode);
    // Delete types DEL in XKB, the classic system nothing; Shift+Tab (ISO_Left_Tab) types
    // nothing in XKB, a tab in the classic system.
    if (ch == 0x7F) ch = 0;
    if (ch == 0 && key.vk == VK_TAB) ch = '\t';
    key.ch = ch;
  }
  return key;
}

}  // namespace sys
