// The window menu: which entries each kind of window offers, where they lie in the popup, and
// how the popup draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ClassicFrame.h"
#include "FrameColors.h"
#include "Surface.h"
#include "TextPrefix.h"

namespace {

using sys::Point;
using sys::Rect;
using sys::Rgb;
using sys::Surface;
using sys::wayland::FrameState;
using sys::wayland::WindowMenuEntry;
using sys::wayland::WindowMenuItem;

FrameState State(bool sizeable, bool maximized) {
  FrameState s;
  s.outer = {400, 300};
  s.sizeable = sizeable;
  s.maximized = maximized;
  return s;
}

// The flags keep the menu's order, so a whole menu compares with one row of the table in the test
// below.
std::vector<bool> Enabled(const FrameState& s) {
  std::vector<bool> out;
  for (const WindowMenuEntry& e : ClassicWindowMenu(s)) out.push_back(e.enabled);
  return out;
}

// Entries that do not apply are disabled, not removed: the list has six entries in each state
// here, so an index means the same entry whatever the window's state.
TEST(ClassicFrameMenu, EntriesOfferedByEachKindOfWindow) {
  const std::vector<WindowMenuItem> order{WindowMenuItem::Restore,  WindowMenuItem::Move,
                                          WindowMenuItem::Size,     WindowMenuItem::Minimize,
                                          WindowMenuItem::Maximize, WindowMenuItem::Close};
  std::vector<WindowMenuItem> items;
  for (const WindowMenuEntry& e : ClassicWindowMenu(State(true, false))) items.push_back(e.item);
  EXPECT_EQ(items, order);
  //                                       Restore Move   Size   Min    Max    Close
  EXPECT_EQ(Enabled(State(true, false)), (std::vector<bool>{false, true, true, true, true, true}));
  // Maximized, Restore takes over from Maximize, and the window can be neither moved nor sized.
  EXPECT_EQ(Enabled(State(true, true)), (std::vector<bool>{true, false, false, true, false, true}));
  EXPECT_EQ(Enabled(State(false, false)),
            (std::vector<bool>{false, true, false, false, false, true}));
}

TEST(ClassicFrameMenu, EachEntryHasItsOwnAccelerator) {
  std::set<char32_t> keys;
  for (const WindowMenuEntry& e : ClassicWindowMenu(State(true, false))) {
    const char32_t key = sys::AcceleratorChar(e.text);
    EXPECT_NE(key, 0u) << e.text;
    // Letters are folded to upper case before they are compared, so 'n' and 'N' would count as the
    // same key.
    keys.insert(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  }
  // A set drops duplicates, so six keys from six entries prove that no two share one.
  EXPECT_EQ(keys, (std::set<char32_t>{'R', 'M', 'S', 'N', 'X', 'C'}));
  EXPECT_STREQ(ClassicWindowMenu(State(true, false)).back().text, "&Close\tAlt+F4");
}

// Five entries of 18 pixels under the 3-pixel border, a 9-pixel separator, then Close.
constexpr int kTop = 3, kItem = 18, kSeparator = 9;
// Holds for the full menu only, where the separator lies before entry 5. Entry 4 has its middle at
// 3 + 72 + 9 = 84, and entry 5 at 3 + 90 + 9 + 9 = 111.
int EntryMiddle(int index) {
  return kTop + index * kItem + (index == 5 ? kSeparator : 0) + kItem / 2;
}

TEST(ClassicFrameMenu, HitTestFindsEntriesAndNotTheSeparator) {
  const auto entries = ClassicWindowMenu(State(true, false));
  const sys::Size size = ClassicWindowMenuSize(entries);
  // 3 + 108 + 9 + 3 = 123 rows in all.
  EXPECT_EQ(size.cy, kTop + 6 * kItem + kSeparator + kTop);
  EXPECT_GT(size.cx, 100);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, EntryMiddle(i)}), i);
    // Column 3 is the first inside the border: an entry is hit across its row, not just on its
    // text.
    EXPECT_EQ(HitTestClassicWindowMenu(entries, {3, EntryMiddle(i)}), i);
  }
  // The separator takes rows 93 to 101, and both its ends must miss. Row 102 is the first of
  // Close, whose index stays 5: the separator has no index of its own.
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, kTop + 5 * kItem}), -1);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, kTop + 5 * kItem + kSeparator - 1}),
            -1);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, kTop + 5 * kItem + kSeparator}), 5);
  // The border and outside.
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {2, EntryMiddle(0)}), -1);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx - 3, EntryMiddle(0)}), -1);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, 2}), -1);
  // Row 120 is the first of the bottom border, right after Close's last row, 119.
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {size.cx / 2, size.cy - 3}), -1);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {-5, EntryMiddle(0)}), -1);
}

// The separator comes with Close and not with the fifth entry, so the height drops by 27, from 123
// to 96.
TEST(ClassicFrameMenu, WithoutCloseNoSeparator) {
  auto entries = ClassicWindowMenu(State(true, false));
  entries.pop_back();
  EXPECT_EQ(ClassicWindowMenuSize(entries).cy, kTop + 5 * kItem + kTop);
  EXPECT_EQ(HitTestClassicWindowMenu(entries, {20, EntryMiddle(4)}), 4);
}

// Paints the menu of a window that is sizeable and not maximized, which has both kinds of entry:
// Restore disabled, the others enabled.
class ClassicFrameMenuPaint : public ::testing::Test {
 protected:
  // The surface starts in a colour that marks pixels not yet painted. An index of -1 highlights no
  // entry.
  Surface Paint(int highlighted) {
    const sys::Size size = ClassicWindowMenuSize(entries_);
    Surface s(size.cx, size.cy, 0x123456);
    PaintClassicWindowMenu(s, entries_, highlighted);
    return s;
  }
  // Taken from the entry's middle, so the separator is already counted: row 5 is 102 to 120, the
  // end excluded, between the 3-pixel borders.
  Rect Row(int index) const {
    const int top = EntryMiddle(index) - kItem / 2;
    return {3, top, ClassicWindowMenuSize(entries_).cx - 3, top + kItem};
  }
  static int Count(const Surface& s, const Rect& r, Rgb c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += s.Pixel(x, y) == c;
    return n;
  }

  std::vector<WindowMenuEntry> entries_ = ClassicWindowMenu(State(true, false));
};

TEST_F(ClassicFrameMenuPaint, RaisedFrameOnTheFace) {
  const Surface s = Paint(-1);
  const int w = s.Width(), h = s.Height();
  EXPECT_EQ(s.Pixel(0, 0), sys::wayland::k3DLight);
  EXPECT_EQ(s.Pixel(1, 1), sys::wayland::kButtonHighlight);
  EXPECT_EQ(s.Pixel(w - 1, h - 1), sys::wayland::k3DDarkShadow);
  EXPECT_EQ(s.Pixel(w - 2, h - 2), sys::wayland::kButtonShadow);
  // No pixel keeps the starting colour, so the painter must fill the whole popup, the separator's
  // rows included.
  EXPECT_EQ(Count(s, s.Bounds(), 0x123456), 0);
}

TEST_F(ClassicFrameMenuPaint, EnabledDisabledAndHighlightedEntries) {
  const Surface s = Paint(1);
  using namespace sys::wayland;
  // Restore is disabled: embossed, no text colour.
  EXPECT_EQ(Count(s, Row(0), kMenuText), 0);
  // The embossed text is made of these two colours, and both must appear.
  EXPECT_GT(Count(s, Row(0), kButtonShadow), 0);
  EXPECT_GT(Count(s, Row(0), kButtonHighlight), 0);
  // Move is highlighted: the highlight colour behind highlight text, across the whole row.
  EXPECT_EQ(s.Pixel(Row(1).left, Row(1).top), kHighlight);
  EXPECT_EQ(s.Pixel(Row(1).right - 1, Row(1).bottom - 1), kHighlight);
  EXPECT_GT(Count(s, Row(1), kHighlightText), 0);
  EXPECT_EQ(Count(s, Row(1), kMenuText), 0);
  // Size is enabled, not highlighted.
  EXPECT_GT(Count(s, Row(2), kMenuText), 0);
  EXPECT_EQ(Count(s, Row(2), kHighlight), 0);
  // A disabled entry highlighted shows grey text on the highlight.
  const Surface grey = Paint(0);
  EXPECT_EQ(grey.Pixel(Row(0).left, Row(0).top), kHighlight);
  EXPECT_GT(Count(grey, Row(0), kGrayText), 0);
  // On the highlight the light half of the embossing is left out.
  EXPECT_EQ(Count(grey, Row(0), kButtonHighlight), 0);
}

TEST_F(ClassicFrameMenuPaint, SeparatorAndShortcutColumn) {
  const Surface s = Paint(-1);
  const int w = s.Width();
  const int sepTop = kTop + 5 * kItem;
  // Stays -1 if the separator has no dark line, which ends the test before the row is used.
  int shadowRow = -1;
  for (int y = sepTop; y < sepTop + kSeparator; ++y)
    if (s.Pixel(w / 2, y) == sys::wayland::kButtonShadow) shadowRow = y;
  ASSERT_NE(shadowRow, -1);
  // The light line lies directly under the dark one, which makes the separator look engraved.
  EXPECT_EQ(s.Pixel(w / 2, shadowRow + 1), sys::wayland::kButtonHighlight);
  // "Alt+F4" stands at the right of Close's row, apart from "Close".
  const Rect close = Row(5);
  // If the row has no ink this stays 0 and the first check below fails.
  int rightmost = 0;
  for (int y = close.top; y < close.bottom; ++y)
    for (int x = close.left; x < close.right; ++x)
      if (sys::GreenOf(s.Pixel(x, y)) < 100) rightmost = std::max(rightmost, x);  // text's ink
  EXPECT_GT(rightmost, close.left + close.Width() * 2 / 3);
  // The shortcut also keeps some room free before the row's right end.
  EXPECT_LT(rightmost, close.right - 8);
}

}  // namespace
