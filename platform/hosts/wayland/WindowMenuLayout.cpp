/*
 * Computes the window menu's geometry: the column widths are measured over all entries first, then
 * rows of one common width are stacked from the top, and the popup's size is taken around them.
 */
#include "WindowMenuLayout.h"

#include <algorithm>

#include "DrawText.h"
#include "FrameFonts.h"

namespace sys::wayland {
namespace {

// Without a face nothing is drawn, but the menu keeps a size a hand can hit.
constexpr int kNoFontCharWidth = 6;

int Width(const Font* font, std::string_view text, unsigned format) {
  if (!font) return static_cast<int>(StripAccelerator(text).size()) * kNoFontCharWidth;
  return MeasureText(*font, text, format | DT_SINGLELINE).cx;
}

}  // namespace

// The views point into `text`, which must outlive them. Null gives two empty views, and only the
// first tab splits.
EntryText SplitEntryText(const char* text) {
  const std::string_view all = text ? text : "";
  const std::size_t tab = all.find('\t');
  if (tab == std::string_view::npos) return {all, {}};
  return {all.substr(0, tab), all.substr(tab + 1)};
}

MenuLayout LayOutWindowMenu(const std::vector<WindowMenuEntry>& entries) {
  const std::shared_ptr<const Font> font = MenuFont();
  int labels = 0, shortcuts = 0;
  for (const WindowMenuEntry& e : entries) {
    const EntryText t = SplitEntryText(e.text);
    labels = std::max(labels, Width(font.get(), t.label, 0));
    if (!t.shortcut.empty())
      shortcuts = std::max(shortcuts, Width(font.get(), t.shortcut, DT_NOPREFIX));
  }
  // With labels 60 wide and shortcuts 40: 20 + 60 + 16 + 40 = 136, a row of 152 and a popup of
  // 158.
  const int columns = kMenuGutter + labels + (shortcuts ? kMenuShortcutGap + shortcuts : 0);
  const int rowWidth = columns + kMenuRightMargin;

  MenuLayout l;
  l.textRight = columns;
  int y = kMenuBorder;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A Close that comes first gets no separator, as nothing lies above it.
    if (entries[i].item == WindowMenuItem::Close && i > 0) {
      l.rows.push_back({-1, Rect::FromSize(kMenuBorder, y, rowWidth, kMenuSeparatorHeight)});
      y += kMenuSeparatorHeight;
    }
    l.rows.push_back(
        {static_cast<int>(i), Rect::FromSize(kMenuBorder, y, rowWidth, kMenuItemHeight)});
    y += kMenuItemHeight;
  }
  l.size = {rowWidth + 2 * kMenuBorder, y + kMenuBorder};
  return l;
}

}  // namespace sys::wayland
