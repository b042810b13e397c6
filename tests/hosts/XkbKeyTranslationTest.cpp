// The shared translation of a key in an xkbcommon state, on real keymaps: the virtual key by the
// key's place on the first Latin layout, the character in the current layout and level, none
// while Ctrl is held or on a release, and the classic system's Delete and Shift+Tab.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <string>
#include <vector>

#include "Keys.h"
#include "XkbKeyTranslation.h"
#include "XkbLibrary.h"

namespace {

using sys::HostKeyEvent;

// A keymap compiled from layout names, as setxkbmap or a compositor's configuration names it.
class Keymap {
 public:
  Keymap(const char* layout, const char* variant, const char* options) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layout, variant, options};
    if (context_)
      keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  Keymap(const Keymap&) = delete;
  Keymap& operator=(const Keymap&) = delete;
  ~Keymap() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }

  xkb_keymap* Get() const { return keymap_; }

  // The modifiers of that name, as a mask of this keymap.
  xkb_mod_mask_t Mask(const std::vector<const char*>& names) const {
    xkb_mod_mask_t mask = 0;
    for (const char* name : names) {
      const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
      if (index != XKB_MOD_INVALID) mask |= 1u << index;
    }
    return mask;
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

// The host's modifier bits for the modifiers held, as both hosts report them.
unsigned HostModifiers(const std::vector<const char*>& held) {
  unsigned modifiers = 0;
  for (const std::string name : held) {
    if (name == XKB_MOD_NAME_SHIFT) modifiers |= sys::kModShift;
    if (name == XKB_MOD_NAME_CTRL) modifiers |= sys::kModCtrl;
    if (name == XKB_MOD_NAME_ALT) modifiers |= sys::kModAlt;
  }
  return modifiers;
}

const sys::XkbLibrary* Library() {
  std::string error;
  const sys::XkbLibrary* xkb = sys::LoadXkbLibrary(error);
  EXPECT_TRUE(xkb) << error;
  return xkb;
}

TEST(XkbKeyTranslation, KeysGiveTheirVirtualKeyAndCharacter) {
  struct Case {
    const char* layout;
    const char* key;                // XKB's name of its place
    std::vector<const char*> held;  // modifiers held
    std::vector<const char*> locked;
    xkb_layout_index_t group;
    bool down;
    int vk;
    char32_t ch;
  };
  const Case cases[] = {
      {"us", "AC01", {}, {}, 0, true, 'A', U'a'},
      {"us", "AC01", {XKB_MOD_NAME_SHIFT}, {}, 0, true, 'A', U'A'},
      {"us", "AC01", {}, {XKB_MOD_NAME_CAPS}, 0, true, 'A', U'A'},
      {"us", "AC01", {XKB_MOD_NAME_CTRL}, {}, 0, true, 'A', 0},
      {"us", "AC01", {XKB_MOD_NAME_ALT}, {}, 0, true, 'A', U'a'},
      {"us", "AC01", {}, {}, 0, false, 'A', 0},
      {"us", "AE07", {XKB_MOD_NAME_SHIFT}, {}, 0, true, '7', U'&'},
      {"us", "AB10", {}, {}, 0, true, 0xBF, U'/'},  // VK_OEM_2
      {"us", "RTRN", {}, {}, 0, true, sys::VK_RETURN, U'\r'},
      {"us", "ESC", {}, {}, 0, true, sys::VK_ESCAPE, 0x1B},
      {"us", "BKSP", {}, {}, 0, true, sys::VK_BACK, 0x08},
      {"us", "SPCE", {XKB_MOD_NAME_CTRL}, {}, 0, true, sys::VK_SPACE, 0},
      // XKB's DEL is no character in the classic system, and its Shift+Tab types a tab there.
      {"us", "DELE", {}, {}, 0, true, sys::VK_DELETE, 0},
      {"us", "TAB", {XKB_MOD_NAME_SHIFT}, {}, 0, true, sys::VK_TAB, U'\t'},
      {"us", "LFSH", {}, {}, 0, true, sys::VK_SHIFT, 0},
      {"us", "FK04", {XKB_MOD_NAME_ALT}, {}, 0, true, sys::VK_F4, 0},
      {"us", "KP1", {}, {}, 0, true, sys::VK_END, 0},
      {"us", "KP1", {}, {XKB_MOD_NAME_NUM}, 0, true, 0x61, U'1'},  // VK_NUMPAD1
      // A Latin layout's own letters: the German Z sits where the US Y does.
      {"de", "AD06", {}, {}, 0, true, 'Z', U'z'},
      {"de", "AD01", {"Mod5"}, {}, 0, true, 'Q', U'@'},
      // No Latin layout: the letter keys are named by the US letter at their place.
      {"ru", "AC01", {}, {}, 0, true, 'A', U'\u0444'},
      {"ru", "AD10", {XKB_MOD_NAME_SHIFT}, {}, 0, true, 'P', U'\u0417'},
      {"ru", "AC01", {XKB_MOD_NAME_CTRL}, {}, 0, true, 'A', 0},
      {"ru", "AB10", {}, {}, 0, true, 0xBE, U'.'},  // VK_OEM_PERIOD: the layout's own
      // The shifted level counts: Hebrew has the US colon there.
      {"il", "AC10", {}, {}, 0, true, 0xBA, U'\u05E3'},  // VK_OEM_1
      // Latin and Cyrillic together: the Latin layout names the key in either group.
      {"us,ru", "AC03", {}, {}, 1, true, 'D', U'\u0432'},
      {"us,ru", "AC03", {XKB_MOD_NAME_CTRL}, {}, 1, true, 'D', 0},
      {"ru,us", "AC03", {}, {}, 0, true, 'D', U'\u0432'},
      {"us,ru", "AB10", {}, {}, 1, true, 0xBF, U'.'},
  };
  const sys::XkbLibrary* xkb = Library();
  if (!xkb) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.key + " in group " + std::to_string(c.group));
    const Keymap keymap(c.layout, "", "");
    ASSERT_TRUE(keymap.Get()) << "xkbcommon made no keymap";
    const xkb_keycode_t keycode = xkb_keymap_key_by_name(keymap.Get(), c.key);
    ASSERT_NE(keycode, XKB_KEYCODE_INVALID);
    xkb_state* state = xkb_state_new(keymap.Get());
    ASSERT_TRUE(state);
    xkb_state_update_mask(state, keymap.Mask(c.held), 0, keymap.Mask(c.locked), 0, 0, c.group);
    const unsigned modifiers = HostModifiers(c.held);
    const HostKeyEvent key = sys::TranslateXkbKey(xkb, state, keycode, c.down, modifiers);
    xkb_state_unref(state);
    EXPECT_EQ(key.vk, c.vk);
    EXPECT_EQ(key.ch, c.ch);
    EXPECT_EQ(key.down, c.down);
    EXPECT_EQ(key.modifiers, modifiers);
    EXPECT_FALSE(key.repeat);
  }
}

// Before the first keymap is read, or after one could not be: the key and its modifiers only.
TEST(XkbKeyTranslation, WithoutAKeymapAKeyHasNeitherVirtualKeyNorCharacter) {
  const HostKeyEvent key = sys::TranslateXkbKey(nullptr, nullptr, 38, true, sys::kModShift);
  EXPECT_EQ(key.vk, 0);
  EXPECT_EQ(key.ch, 0u);
  EXPECT_TRUE(key.down);
  EXPECT_EQ(key.modifiers, sys::kModShift);
}

}  // namespace
