// Pure rules of the X11 host: keysyms to virtual keys, the order of the keyboard's state reports
// and the desktop's resolution.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Keys.h"
#include "KeysymMap.h"
#include "X11Dpi.h"
#include "X11XkbState.h"

namespace {

using sys::IsCharacterKey;
using sys::KeyNameToVirtualKey;
using sys::KeysymToVirtualKey;
using sys::x11::ParseXftDpi;

// Several keysyms share one virtual key: both cases of a letter, Return and the keypad's Enter,
// the arrow and keypad Up. ISO_Left_Tab is what Shift with Tab produces, and it must still be Tab.
// A keysym without a counterpart, such as a Cyrillic letter, gives 0.
TEST(X11KeyMapTest, KeysymsGiveClassicVirtualKeys) {
  struct Case {
    xkb_keysym_t sym;
    int vk;
  };
  const Case cases[] = {
      {XKB_KEY_a, 'A'},
      {XKB_KEY_z, 'Z'},
      {XKB_KEY_Q, 'Q'},
      {XKB_KEY_0, '0'},
      {XKB_KEY_9, '9'},
      {XKB_KEY_F1, sys::VK_F1},
      {XKB_KEY_F10, sys::VK_F10},
      {XKB_KEY_F12, 0x7B},
      {XKB_KEY_Left, sys::VK_LEFT},
      {XKB_KEY_KP_Up, sys::VK_UP},
      {XKB_KEY_Home, sys::VK_HOME},
      {XKB_KEY_End, sys::VK_END},
      {XKB_KEY_Prior, sys::VK_PRIOR},
      {XKB_KEY_Next, sys::VK_NEXT},
      {XKB_KEY_Insert, sys::VK_INSERT},
      {XKB_KEY_Delete, sys::VK_DELETE},
      {XKB_KEY_Return, sys::VK_RETURN},
      {XKB_KEY_KP_Enter, sys::VK_RETURN},
      {XKB_KEY_Tab, sys::VK_TAB},
      {XKB_KEY_ISO_Left_Tab, sys::VK_TAB},
      {XKB_KEY_Escape, sys::VK_ESCAPE},
      {XKB_KEY_BackSpace, sys::VK_BACK},
      {XKB_KEY_space, sys::VK_SPACE},
      {XKB_KEY_Shift_R, sys::VK_SHIFT},
      {XKB_KEY_Control_L, sys::VK_CONTROL},
      {XKB_KEY_Alt_L, sys::VK_MENU},
      {XKB_KEY_KP_5, 0x65},
      {XKB_KEY_comma, 0xBC},
      {XKB_KEY_Cyrillic_ze, 0},
      {XKB_KEY_VoidSymbol, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysymToVirtualKey(c.sym), c.vk) << std::hex << c.sym;
  }
}

// Letters, digits and the punctuation keys from 0xBA to 0xDE count as character keys; Space,
// Return and the keypad's 5 (0x65) do not, although they can type something.
TEST(X11KeyMapTest, CharacterKeysFollowTheirPosition) {
  for (int vk : std::initializer_list<int>{'A', 'Z', '0', '9', 0xBA, 0xC0, 0xDB, 0xDE})
    EXPECT_TRUE(IsCharacterKey(vk)) << vk;
  for (int vk :
       std::initializer_list<int>{0, sys::VK_SPACE, sys::VK_RETURN, sys::VK_LEFT, sys::VK_F1, 0x65})
    EXPECT_FALSE(IsCharacterKey(vk)) << vk;
}

// An XKB key name gives a row and a place in it, so it identifies a key whatever the layout: AC01
// is the first key of the home row, 'A' on a US keyboard. That row has nine letters, so AC10 gives
// 0, as does AB08 after the seven letters of the bottom row. Malformed names and a null pointer
// give 0 too.
TEST(X11KeyMapTest, KeyNamesGiveUsLetters) {
  struct Case {
    const char* name;
    int vk;
  };
  const Case cases[] = {
      {"AC01", 'A'}, {"AD01", 'Q'}, {"AD10", 'P'}, {"AB07", 'M'}, {"AE01", '1'},
      {"AE10", '0'}, {"AC10", 0},   {"AB08", 0},   {"AE00", 0},   {"TLDE", 0},
      {"AC1", 0},    {"", 0},       {nullptr, 0},  {"AC0x", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyNameToVirtualKey(c.name), c.vk) << (c.name ? c.name : "null");
  }
}

// A notification read before the answer counts only if its sequence number is not below the
// question's: with question 10, number 9 is dropped and number 10 outlives the answer. The
// comparison has to survive the 32-bit count wrapping: from 0xFFFFFFF0 to 5 is a step of 21
// forwards, not a step back.
TEST(X11XkbStateTest, ReportsCountInTheOrderTheServerSentThem) {
  using sys::x11::XkbModifierState;
  using sys::x11::XkbStateOrder;
  const XkbModifierState shift{1, 0, 0, 0, 0, 0};
  const XkbModifierState capsLock{0, 0, 2, 0, 0, 0};
  const XkbModifierState group2{0, 0, 0, 0, 0, 1};
  // A report: the answer to the question, or a notification with its sequence number.
  struct Report {
    bool answer;
    // Used for notifications; answers carry 0 here, which is never passed on.
    std::uint32_t sequence;
    XkbModifierState state;
  };
  struct Case {
    const char* name;
    std::uint32_t question;
    std::vector<Report> reports;
    XkbModifierState expected;
  };
  const Case cases[] = {
      {"the answer alone", 10, {{true, 0, capsLock}}, capsLock},
      {"a notification after the answer", 10, {{true, 0, capsLock}, {false, 12, shift}}, shift},
      // Sent before the question was handled: the answer already has it.
      {"an older notification read after the answer",
       10,
       {{true, 0, capsLock}, {false, 9, shift}},
       capsLock},
      {"an older notification read before the answer",
       10,
       {{false, 9, shift}, {true, 0, capsLock}},
       capsLock},
      // Sent after the question was handled, in the same sequence number: newer than the answer.
      {"a newer notification read before the answer",
       10,
       {{false, 10, shift}, {true, 0, capsLock}},
       shift},
      {"the count wrapping after the question",
       0xFFFFFFF0u,
       {{true, 0, capsLock}, {false, 5, group2}},
       group2},
      // Once caught up, every notification counts, however far the count ran since.
      {"a notification long after the question",
       10,
       {{true, 0, capsLock}, {false, 11, shift}, {false, 0x80000020u, group2}},
       group2},
  };
  for (const Case& c : cases) {
    XkbStateOrder order(c.question);
    // Until a first report there is no state to rely on, and Known must say so.
    EXPECT_FALSE(order.Known()) << c.name;
    for (const Report& r : c.reports) {
      if (r.answer) {
        order.TakeAnswer(r.state);
      } else {
        order.TakeNotification(r.state, r.sequence);
      }
    }
    EXPECT_TRUE(order.Known()) << c.name;
    EXPECT_EQ(order.Current(), c.expected) << c.name;
  }
}

// The fraction is rounded, so 120.6 gives 121, and blanks or a carriage return around the name and
// value do not matter. Trailing letters make a value unusable as a whole, so "96x" is not read as
// 96. The name has to match exactly: neither "Xft.dpis" nor the wildcard "*dpi" counts.
TEST(X11DpiTest, XftDpiIsReadFromTheResources) {
  // `unusable`: the value the start-up warning names, empty when there is nothing to warn of.
  struct Case {
    const char* text;
    std::optional<int> dpi;
    const char* unusable;
  };
  const Case cases[] = {
      {"Xft.dpi:\t96\n", 96, ""},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144, ""},
      {"Xft.dpi: 120.6", 121, ""},
      {"  Xft.dpi :\t108\r\n", 108, ""},
      {"Xft.dpi:\tlarge\n", std::nullopt, "large"},
      {"Xft.dpi:\t96x\n", std::nullopt, "96x"},
      {"Xft.dpi:\t0\n", std::nullopt, "0"},
      // The range CLASSIC_DPI is accepted in, no wider.
      {"Xft.dpi:\t24\n", 24, ""},
      {"Xft.dpi:\t23.4\n", std::nullopt, "23.4"},
      {"Xft.dpi:\t960\n", 960, ""},
      {"Xft.dpi:\t960.5\n", std::nullopt, "960.5"},
      {"Xft.dpi:\t1200\n", std::nullopt, "1200"},
      {"Xft.dpi:\t-96\n", std::nullopt, "-96"},
      {"Xft.dpi:\n", std::nullopt, ""},
      // A usable value anywhere leaves nothing to warn of.
      {"Xft.dpi:\t1200\nXft.dpi:\t120\n", 120, ""},
      {"Xft.dpis:\t96\n", std::nullopt, ""},
      {"*dpi:\t96\n", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Starts with a text that no case expects, so the check also proves that the parser clears the
    // string when there is nothing to name.
    std::string unusable = "unset";
    EXPECT_EQ(ParseXftDpi(c.text, &unusable), c.dpi) << c.text;
    EXPECT_EQ(unusable, c.unusable) << c.text;
  }
}

}  // namespace
