/*
 * Turns XKB keysyms and key position names into classic virtual key codes. A keysym is tried
 * against contiguous ranges first, where the code is computed by offset, then against a table; 0
 * means no match. The key translation keeps that result unless it is 0 or IsCharacterKey accepts
 * it; in those cases it searches the key's layouts and falls back to KeyNameToVirtualKey. The
 * functions keep no state between calls.
 */
#include "KeysymMap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstring>

#include "Keys.h"

namespace sys {

namespace {

// Classic codes that the shared key list does not name.
enum : int {
  kVkPause = 0x13,
  kVkSnapshot = 0x2C,
  kVkLWin = 0x5B,
  kVkRWin = 0x5C,
  kVkApps = 0x5D,
  kVkNumpad0 = 0x60,
  kVkMultiply = 0x6A,
  kVkAdd = 0x6B,
  kVkSubtract = 0x6D,
  kVkDecimal = 0x6E,
  kVkDivide = 0x6F,
  kVkNumLock = 0x90,
  kVkScroll = 0x91,
  // IsCharacterKey tests the punctuation codes as two closed ranges, 0xBA to 0xC0 and 0xDB to
  // 0xDE, so one added outside them would not count as a character key.
  kVkOem1 = 0xBA,  // ;:
  kVkOemPlus = 0xBB,
  kVkOemComma = 0xBC,
  kVkOemMinus = 0xBD,
  kVkOemPeriod = 0xBE,
  kVkOem2 = 0xBF,  // /?
  kVkOem3 = 0xC0,  // `~
  kVkOem4 = 0xDB,  // [{
  kVkOem5 = 0xDC,  // \|
  kVkOem6 = 0xDD,  // ]}
  kVkOem7 = 0xDE,  // '"
};

struct SymVk {
  xkb_keysym_t sym;
  int vk;
};

// Shifted and plain punctuation share a code. Shifted digits such as XKB_KEY_exclam have no row
// and give 0, which sends the key translation to the key's own levels, where it finds the digit.
constexpr SymVk kTable[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_KP_Space, VK_SPACE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_Pause, kVkPause},
    {XKB_KEY_Print, kVkSnapshot},
    {XKB_KEY_Super_L, kVkLWin},
    {XKB_KEY_Super_R, kVkRWin},
    {XKB_KEY_Menu, kVkApps},
    {XKB_KEY_KP_Multiply, kVkMultiply},
    {XKB_KEY_KP_Add, kVkAdd},
    {XKB_KEY_KP_Subtract, kVkSubtract},
    {XKB_KEY_KP_Decimal, kVkDecimal},
    {XKB_KEY_KP_Divide, kVkDivide},
    {XKB_KEY_Num_Lock, kVkNumLock},
    {XKB_KEY_Scroll_Lock, kVkScroll},
    {XKB_KEY_semicolon, kVkOem1},
    {XKB_KEY_colon, kVkOem1},
    {XKB_KEY_equal, kVkOemPlus},
    {XKB_KEY_plus, kVkOemPlus},
    {XKB_KEY_comma, kVkOemComma},
    {XKB_KEY_less, kVkOemComma},
    {XKB_KEY_minus, kVkOemMinus},
    {XKB_KEY_underscore, kVkOemMinus},
    {XKB_KEY_period, kVkOemPeriod},
    {XKB_KEY_greater, kVkOemPeriod},
    {XKB_KEY_slash, kVkOem2},
    {XKB_KEY_question, kVkOem2},
    {XKB_KEY_grave, kVkOem3},
    {XKB_KEY_asciitilde, kVkOem3},
    {XKB_KEY_bracketleft, kVkOem4},
    {XKB_KEY_braceleft, kVkOem4},
    {XKB_KEY_backslash, kVkOem5},
    {XKB_KEY_bar, kVkOem5},
    {XKB_KEY_bracketright, kVkOem6},
    {XKB_KEY_braceright, kVkOem6},
    {XKB_KEY_apostrophe, kVkOem7},
    {XKB_KEY_quotedbl, kVkOem7},
};

}  // namespace

int KeysymToVirtualKey(xkb_keysym_t sym) {
  // Both cases give the capital's code: XKB_KEY_c lies 2 past XKB_KEY_a, so the result is 'A' + 2,
  // which is 'C'.
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + static_cast<int>(sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + static_cast<int>(sym - XKB_KEY_A);
  if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + static_cast<int>(sym - XKB_KEY_0);
  // Keypad digits keep codes of their own: XKB_KEY_KP_5 gives 0x60 + 5 = 0x65, which
  // IsCharacterKey rejects, so no lookup by position follows.
  if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9)
    return kVkNumpad0 + static_cast<int>(sym - XKB_KEY_KP_0);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) return VK_F1 + static_cast<int>(sym - XKB_KEY_F1);
  for (const SymVk& entry : kTable) {
    if (entry.sym == sym) return entry.vk;
  }
  return 0;
}

int KeyNameToVirtualKey(const char* name) {
  // The rows of a US keyboard, named by XKB as AE (digits), AD, AC and AB, numbered from 01.
  struct Row {
    const char* prefix;
    const char* keys;
  };
  constexpr Row kRows[] = {
      {"AE", "1234567890"}, {"AD", "QWERTYUIOP"}, {"AC", "ASDFGHJKL"}, {"AB", "ZXCVBNM"}};
  // Must come before name[2] and name[3] are read; it also covers a key that has no name.
  if (!name || std::strlen(name) != 4) return 0;
  const int digitHigh = name[2] - '0';
  const int digitLow = name[3] - '0';
  if (digitHigh < 0 || digitHigh > 9 || digitLow < 0 || digitLow > 9) return 0;
  // Names count from 01, the strings from 0: "AE10" gives index 9, the '0' that ends its row, and
  // "AE00" gives -1, which the range check below turns into 0.
  const int index = digitHigh * 10 + digitLow - 1;
  for (const Row& row : kRows) {
    if (std::strncmp(name, row.prefix, 2) != 0) continue;
    const int count = static_cast<int>(std::strlen(row.keys));
    // "AC10" gives index 9 in a row of nine letters, hence 0: places past the letters have no
    // entry.
    return index >= 0 && index < count ? row.keys[index] : 0;
  }
  return 0;
}

bool IsCharacterKey(int vk) {
  return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= kVkOem1 && vk <= kVkOem3) ||
         (vk >= kVkOem4 && vk <= kVkOem7);
}

}  // namespace sys
