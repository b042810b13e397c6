// Which part of the classic frame lies under a point, and the frame's insets and parts, for each
// kind of window: sizeable, maximized and fixed (a message box).
#include <gtest/gtest.h>

#include <vector>

#include "ClassicFrame.h"

namespace {

using sys::Point;
using sys::Rect;
using sys::wayland::FrameInsets;
using sys::wayland::FramePart;
using sys::wayland::FrameState;

// FrameState holds only a pointer to the icons, so the list is static: it must outlive the states
// that the functions below return by value. The 256 pixels fill the 16 x 16 image; with fewer the
// icon might not count as one.
const std::vector<sys::IconImage>& OneIcon() {
  static const std::vector<sys::IconImage> icons{{16, std::vector<std::uint32_t>(256, 0xFF0000FF)}};
  return icons;
}

// The base of the other states. At 400 x 300 the last column is 399 and the last row 299, and the
// table of hits below is worked out from these numbers.
FrameState Sizeable() {
  FrameState s;
  s.outer = {400, 300};
  s.caption = "Window";
  s.icons = &OneIcon();
  return s;
}
// Keeps the outer size of 400 x 300, so a hit that differs from the sizeable window's comes from
// the flag alone.
FrameState Maximized() {
  FrameState s = Sizeable();
  s.maximized = true;
  return s;
}
FrameState Fixed() {
  FrameState s = Sizeable();
  s.outer = {300, 120};
  s.sizeable = false;
  return s;
}

// The state is given as a function, called when the case runs, so a row names its kind of window
// without holding a FrameState of its own.
struct HitCase {
  const char* what;
  FrameState (*state)();
  Point at;
  FramePart part;
};

// The numbers follow from the layout. A sizeable window has a 4-pixel border and a caption bar in
// rows 4 to 28, so the corners reach 25 pixels: x 24 is still the corner and 25 is not, and from
// the right 400 - 25 = 375 is the first corner column. The boxes start at x 344, 360 and 378.
// Maximized, the border is gone and they start at 348, 364 and 382. Change a border, the bar's
// height or a box's size and these points must be worked out again.
const HitCase kHits[] = {
    // Outside the window.
    {"left of the window", Sizeable, {-1, 100}, FramePart::None},
    {"right of the window", Sizeable, {400, 100}, FramePart::None},
    {"above the window", Sizeable, {200, -1}, FramePart::None},
    {"below the window", Sizeable, {200, 300}, FramePart::None},
    // The sizing corners reach along both edges from the corner, as far as the caption is high.
    {"top-left corner", Sizeable, {0, 0}, FramePart::TopLeft},
    {"left edge near the top", Sizeable, {3, 24}, FramePart::TopLeft},
    {"left edge past the corner", Sizeable, {3, 25}, FramePart::Left},
    {"top edge near the left", Sizeable, {24, 3}, FramePart::TopLeft},
    {"top edge past the corner", Sizeable, {25, 3}, FramePart::Top},
    {"top edge", Sizeable, {200, 0}, FramePart::Top},
    {"top edge near the right", Sizeable, {375, 3}, FramePart::TopRight},
    {"top edge before the right corner", Sizeable, {374, 3}, FramePart::Top},
    {"right edge near the top", Sizeable, {396, 24}, FramePart::TopRight},
    {"right edge", Sizeable, {399, 150}, FramePart::Right},
    {"right edge near the bottom", Sizeable, {396, 275}, FramePart::BottomRight},
    {"bottom-right corner", Sizeable, {399, 299}, FramePart::BottomRight},
    {"bottom edge", Sizeable, {200, 296}, FramePart::Bottom},
    {"bottom edge near the left", Sizeable, {24, 299}, FramePart::BottomLeft},
    {"left edge near the bottom", Sizeable, {0, 275}, FramePart::BottomLeft},
    {"left edge above the bottom corner", Sizeable, {0, 274}, FramePart::Left},
    // The caption bar and what is on it.
    {"caption bar's first row", Sizeable, {200, 4}, FramePart::Caption},
    {"line under the caption bar", Sizeable, {200, 29}, FramePart::Caption},
    {"icon", Sizeable, {6, 8}, FramePart::SystemMenu},
    {"icon's last pixel", Sizeable, {21, 23}, FramePart::SystemMenu},
    {"right of the icon", Sizeable, {22, 15}, FramePart::Caption},
    {"minimize box", Sizeable, {344, 9}, FramePart::MinimizeBox},
    {"maximize box", Sizeable, {375, 22}, FramePart::MaximizeBox},
    {"gap before the close box", Sizeable, {377, 15}, FramePart::Caption},
    {"close box", Sizeable, {378, 9}, FramePart::CloseBox},
    {"close box's last pixel", Sizeable, {393, 22}, FramePart::CloseBox},
    {"right of the close box", Sizeable, {394, 15}, FramePart::Caption},
    {"above the boxes", Sizeable, {385, 8}, FramePart::Caption},
    {"left of the boxes", Sizeable, {343, 15}, FramePart::Caption},
    {"client's top-left", Sizeable, {4, 30}, FramePart::Client},
    {"client's bottom-right", Sizeable, {395, 295}, FramePart::Client},
    // Maximized: no border, the caption bar along the top, the boxes at its right end.
    {"maximized: top-left", Maximized, {0, 0}, FramePart::Caption},
    {"maximized: left column", Maximized, {0, 150}, FramePart::Client},
    {"maximized: bottom-right", Maximized, {399, 299}, FramePart::Client},
    {"maximized: icon", Maximized, {2, 4}, FramePart::SystemMenu},
    {"maximized: close box", Maximized, {382, 5}, FramePart::CloseBox},
    {"maximized: restore box", Maximized, {379, 18}, FramePart::MaximizeBox},
    {"maximized: minimize box", Maximized, {348, 10}, FramePart::MinimizeBox},
    {"maximized: line under the caption", Maximized, {200, 25}, FramePart::Caption},
    {"maximized: client's first row", Maximized, {200, 26}, FramePart::Client},
    // Fixed: the border moves the window as the caption does, never sizes it; only the close
    // box.
    {"fixed: top-left corner", Fixed, {0, 0}, FramePart::Caption},
    {"fixed: left border", Fixed, {2, 60}, FramePart::Caption},
    {"fixed: bottom border", Fixed, {150, 119}, FramePart::Caption},
    {"fixed: bottom-right corner", Fixed, {299, 119}, FramePart::Caption},
    {"fixed: close box", Fixed, {279, 8}, FramePart::CloseBox},
    {"fixed: where the maximize box would be", Fixed, {270, 15}, FramePart::Caption},
    {"fixed: icon", Fixed, {5, 7}, FramePart::SystemMenu},
    {"fixed: client", Fixed, {3, 29}, FramePart::Client},
    {"fixed: outside", Fixed, {300, 60}, FramePart::None},
};

TEST(ClassicFrameHitTest, EachPointFindsItsPart) {
  // The text goes into the failure message, as the values alone would not tell which row failed.
  for (const HitCase& c : kHits) EXPECT_EQ(HitTestClassicFrame(c.state(), c.at), c.part) << c.what;
}

// A null list and a list whose only image has no pixels must act alike: the icon's part has no
// place, and its former first pixel, 6,8, falls to the caption bar behind it.
TEST(ClassicFrameHitTest, NoIconLeavesTheCaption) {
  FrameState s = Sizeable();
  s.icons = nullptr;
  EXPECT_EQ(HitTestClassicFrame(s, {6, 8}), FramePart::Caption);
  EXPECT_TRUE(ClassicFramePartRect(s, FramePart::SystemMenu).IsEmpty());
  const std::vector<sys::IconImage> empty{{16, {}}};
  s.icons = &empty;
  EXPECT_EQ(HitTestClassicFrame(s, {6, 8}), FramePart::Caption);
}

TEST(ClassicFrameHitTest, EveryPartRectHitsItsPart) {
  const FramePart parts[] = {FramePart::Caption, FramePart::SystemMenu, FramePart::MinimizeBox,
                             FramePart::MaximizeBox, FramePart::CloseBox};
  // Fixed is left out since its minimize and maximize parts are empty, which would stop the test
  // at the assertion below.
  for (FrameState (*state)() : {Sizeable, Maximized}) {
    const FrameState s = state();
    for (FramePart part : parts) {
      const Rect r = ClassicFramePartRect(s, part);
      ASSERT_FALSE(r.IsEmpty());
      if (part == FramePart::Caption) continue;  // the bar holds the others
      EXPECT_EQ(HitTestClassicFrame(s, r.TopLeft()), part);
      // Rects exclude their right and bottom, so the last pixel inside is one less on both axes.
      EXPECT_EQ(HitTestClassicFrame(s, {r.right - 1, r.bottom - 1}), part);
    }
  }
}

TEST(ClassicFrameParts, BoxesAreClassicSizedAndRightAligned) {
  const FrameState s = Sizeable();
  const Rect bar = ClassicFramePartRect(s, FramePart::Caption);
  // The bar ends at 29 although the client starts at 30: row 29 is the line under the bar, which
  // hits as caption but lies outside this rect.
  EXPECT_EQ(bar, (Rect{4, 4, 396, 29}));
  const Rect min = ClassicFramePartRect(s, FramePart::MinimizeBox);
  const Rect max = ClassicFramePartRect(s, FramePart::MaximizeBox);
  const Rect close = ClassicFramePartRect(s, FramePart::CloseBox);
  for (const Rect& box : {min, max, close}) {
    EXPECT_EQ(box.Width(), 16);
    EXPECT_EQ(box.Height(), 14);
    // The bar is 25 high and a box 14, which leaves 11 rows: 5 above and 6 below, so the box
    // covers rows 9 to 22.
    EXPECT_EQ(box.top - bar.top + 1, bar.bottom - box.bottom);  // centred, the odd pixel below
  }
  // Minimize and maximize touch, while close stands 2 pixels apart and 2 from the bar's end. From
  // the right: close is 378 to 394, maximize 360 to 376, minimize 344 to 360, the right ends
  // excluded.
  EXPECT_EQ(min.right, max.left);
  EXPECT_EQ(close.left - max.right, 2);
  EXPECT_EQ(close.right, bar.right - 2);
}

// An empty rect is how a missing part is told. The close box keeps its place at the right end, and
// the place to its left is plain caption.
TEST(ClassicFrameParts, FixedWindowHasOnlyTheCloseBox) {
  const FrameState s = Fixed();
  EXPECT_TRUE(ClassicFramePartRect(s, FramePart::MinimizeBox).IsEmpty());
  EXPECT_TRUE(ClassicFramePartRect(s, FramePart::MaximizeBox).IsEmpty());
  EXPECT_FALSE(ClassicFramePartRect(s, FramePart::CloseBox).IsEmpty());
}

// These parts are found by the hit test only. Code that needs the client area has to work it out
// from the insets, since asking for its rect gives an empty one.
TEST(ClassicFrameParts, EdgesAndClientHaveNoRect) {
  for (FramePart part : {FramePart::None, FramePart::Client, FramePart::Left, FramePart::Top,
                         FramePart::BottomRight})
    EXPECT_TRUE(ClassicFramePartRect(Sizeable(), part).IsEmpty());
}

TEST(ClassicFrameInsets, EachKindOfWindow) {
  // As a vector the four values compare in one step and are printed together when they differ.
  const auto insets = [](const FrameState& s) {
    const FrameInsets i = ClassicFrameInsets(s);
    return std::vector<int>{i.left, i.top, i.right, i.bottom};
  };
  // The top is the border, the 25-pixel bar and the line under it: 4 + 25 + 1 = 30 here, 3 + 25 +
  // 1 = 29 for the fixed window and 0 + 25 + 1 = 26 when maximized.
  EXPECT_EQ(insets(Sizeable()), (std::vector<int>{4, 30, 4, 4}));  // 8 x 34 in all
  EXPECT_EQ(insets(Fixed()), (std::vector<int>{3, 29, 3, 3}));
  EXPECT_EQ(insets(Maximized()), (std::vector<int>{0, 26, 0, 0}));
  // Maximized outranks the fixed border: the insets are the same as for a sizeable window.
  FrameState fixedMaximized = Fixed();
  fixedMaximized.maximized = true;
  EXPECT_EQ(insets(fixedMaximized), (std::vector<int>{0, 26, 0, 0}));
  // Full screen: no frame at all, and every point is the client's.
  FrameState full = Maximized();
  // The maximized flag stays set, so this also shows that full screen wins over it.
  full.fullscreen = true;
  EXPECT_EQ(insets(full), (std::vector<int>{0, 0, 0, 0}));
  // In the merely maximized window this point lies on the icon.
  EXPECT_EQ(HitTestClassicFrame(full, {5, 5}), FramePart::Client);
  EXPECT_TRUE(ClassicFramePartRect(full, FramePart::CloseBox).IsEmpty());
}

TEST(ClassicFrameHitTest, WindowSmallerThanItsFrame) {
  // No client area is left and the corners overlap: the nearer one; the caption bar is still there.
  FrameState s = Sizeable();
  // The corners' reach of 25 is more than the whole window, so both 19,19 and 2,2 are within reach
  // of opposite corners and the distance decides. 10,5 is inside the border and above the icon,
  // which starts at row 8, so it is the caption's.
  s.outer = {20, 20};
  EXPECT_EQ(HitTestClassicFrame(s, {19, 19}), FramePart::BottomRight);
  EXPECT_EQ(HitTestClassicFrame(s, {2, 2}), FramePart::TopLeft);
  EXPECT_EQ(HitTestClassicFrame(s, {10, 5}), FramePart::Caption);
  // With no width or height even the origin is outside.
  s.outer = {0, 0};
  EXPECT_EQ(HitTestClassicFrame(s, {0, 0}), FramePart::None);
}

}  // namespace
