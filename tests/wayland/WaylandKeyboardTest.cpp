// The keyboard on the compositor's keymap: a map in another format or of an unusable size is
// refused at once; a good one is read when first needed, with the modifiers that came before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <string>

#include "WaylandKeyboard.h"

namespace {

constexpr std::uint32_t kKeyA = 30;  // evdev's code of the A key

// The text of a US keymap, as a compositor would hand it over, and Shift's modifier bit.
struct UsKeymap {
  std::string text;
  std::uint32_t shift = 0;

  UsKeymap() {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap) {
      char* s = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
      text = s;
      std::free(s);
      shift = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
      xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
  }
};

// A file holding `text` and its NUL, as wl_keyboard.keymap passes one.
int KeymapFile(const std::string& text) {
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd >= 0 &&
      write(fd, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1;
}

TEST(WaylandKeyboard, AMapThatCannotBeUsedIsRefusedAtOnce) {
  const UsKeymap us;
  ASSERT_FALSE(us.text.empty()) << "xkbcommon made no US keymap";
  struct Case {
    const char* what;
    std::uint32_t format, size;
  } const cases[] = {
      {"no keymap format", WL_KEYBOARD_KEYMAP_FORMAT_NO_KEYMAP,
       static_cast<std::uint32_t>(us.text.size() + 1)},
      {"an empty map", WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, 0},
      {"a map larger than any", WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, 1u << 30},
  };
  for (const Case& c : cases) {
    sys::wayland::Keyboard keyboard;
    const int fd = KeymapFile(us.text);
    ASSERT_GE(fd, 0);
    std::string error;
    EXPECT_FALSE(keyboard.TakeKeymap(c.format, fd, c.size, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_FALSE(IsOpen(fd)) << c.what << ": the descriptor was kept";
    EXPECT_FALSE(keyboard.KeymapPending()) << c.what;
  }
}

TEST(WaylandKeyboard, AMapIsReadWhenNeededWithTheModifiersThatCameBefore) {
  const UsKeymap us;
  ASSERT_FALSE(us.text.empty()) << "xkbcommon made no US keymap";
  sys::wayland::Keyboard keyboard;
  const int fd = KeymapFile(us.text);
  std::string error;
  ASSERT_TRUE(keyboard.TakeKeymap(WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                  static_cast<std::uint32_t>(us.text.size() + 1), error))
      << error;
  EXPECT_TRUE(keyboard.KeymapPending());
  // Shift held before the map is read: the key types a capital once it is.
  keyboard.TakeModifiers(us.shift, 0, 0, 0);
  ASSERT_TRUE(keyboard.ReadPendingKeymap(error)) << error;
  EXPECT_FALSE(keyboard.KeymapPending());
  EXPECT_FALSE(IsOpen(fd));
  const sys::HostKeyEvent shifted = keyboard.Translate(kKeyA, true, false);
  EXPECT_EQ(shifted.vk, 'A');
  EXPECT_EQ(shifted.ch, U'A');
  keyboard.TakeModifiers(0, 0, 0, 0);
  EXPECT_EQ(keyboard.Translate(kKeyA, true, false).ch, U'a');
  EXPECT_TRUE(keyboard.Repeats(kKeyA));
}

TEST(WaylandKeyboard, AFileShorterThanItSaysIsNotRead) {
  const UsKeymap us;
  ASSERT_FALSE(us.text.empty());
  sys::wayland::Keyboard keyboard;
  const int fd = KeymapFile(us.text.substr(0, 100));
  std::string error;
  ASSERT_TRUE(keyboard.TakeKeymap(WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                  static_cast<std::uint32_t>(us.text.size() + 1), error));
  EXPECT_FALSE(keyboard.ReadPendingKeymap(error));
  EXPECT_NE(error.find("shorter"), std::string::npos) << error;
  EXPECT_EQ(keyboard.Translate(kKeyA, true, false).ch, 0u);
}

}  // namespace
