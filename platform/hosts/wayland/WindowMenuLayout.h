#pragma once
// Where the window menu's entries lie in its popup: rows from the top inside a raised frame, a
// separator before Close, the entry's text after a gutter and its shortcut (the text after a
// tab) right-aligned in a column of its own.
#include <string_view>
#include <vector>

#include "ClassicFrame.h"

namespace sys::wayland {

constexpr int kMenuBorder = 3;  // the 2-px window edge and 1 px of face
constexpr int kMenuItemHeight = 18;
constexpr int kMenuSeparatorHeight = 9;
constexpr int kMenuGutter = 20;       // before the text: room for the entry's glyph
constexpr int kMenuShortcutGap = 16;  // at least between the text and the shortcut column
constexpr int kMenuRightMargin = 16;  // after the shortcut column

struct MenuRow {
  int entry = -1;  // the entry's index; -1 for the separator
  Rect rect;       // the whole row, the popup's border excluded
};

struct MenuLayout {
  Size size;
  std::vector<MenuRow> rows;
  int textRight = 0;  // where the shortcut column ends, from the row's left
};

MenuLayout LayOutWindowMenu(const std::vector<WindowMenuEntry>& entries);

// An entry's text split at its tab: what the menu shows at the left, and the shortcut.
struct EntryText {
  std::string_view label;
  std::string_view shortcut;
};
EntryText SplitEntryText(const char* text);

}  // namespace sys::wayland
