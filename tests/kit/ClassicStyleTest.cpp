// The style painter on a memory surface: push buttons in each state, control text, check boxes,
// the group frame, the three tab styles and the scroll-bar parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClassicStyle.h"
#include "ControlFont.h"
#include "SysColors.h"

namespace {

using sys::GetSysColor;

constexpr sys::Rgb kUnpainted = 0xFF00FF;

const sys::Rgb kFrame = GetSysColor(sys::COLOR_WINDOWFRAME);
const sys::Rgb kFace = GetSysColor(sys::COLOR_BTNFACE);
const sys::Rgb kHi = GetSysColor(sys::COLOR_BTNHIGHLIGHT);
const sys::Rgb kLight = GetSysColor(sys::COLOR_3DLIGHT);
const sys::Rgb kShadow = GetSysColor(sys::COLOR_BTNSHADOW);
const sys::Rgb kDark = GetSysColor(sys::COLOR_3DDKSHADOW);

struct Canvas {
  Canvas(int w = 80, int h = 40) : surface(w, h, kUnpainted) {}
  sys::Rgb operator()(int x, int y) const { return surface.Pixel(x, y); }
  sys::Surface surface;
  sys::Painter painter{surface};
};

// A 75 x 23 button at (2, 3): the pixel 10 in from the left, on lines 0 to 3 from the outside, and
// the same on the right and at the bottom.
struct Rings {
  sys::Rgb left[3], right[3], bottom[3];
};

Rings RingsOf(const Canvas& c, const sys::Rect& r) {
  const int midY = r.top + 11, midX = r.left + 30;
  Rings out;
  for (int i = 0; i < 3; ++i) {
    out.left[i] = c(r.left + i, midY);
    out.right[i] = c(r.right - 1 - i, midY);
    out.bottom[i] = c(midX, r.bottom - 1 - i);
  }
  return out;
}

TEST(ClassicStyle, PushButtonFramesAndFacesFollowItsState) {
  const sys::Rect r = sys::Rect::FromSize(2, 3, 75, 23);
  struct Case {
    const char* what;
    sys::ButtonLook look;
    Rings rings;
    sys::Rect face, content;
    bool focusDots;
  };
  const sys::Rect in1 = r.Inflate(-1, -1), in2 = r.Inflate(-2, -2), in3 = r.Inflate(-3, -3);
  const Case cases[] = {
      {"up",
       {},
       {{kHi, kLight, kFace}, {kDark, kShadow, kFace}, {kDark, kShadow, kFace}},
       in2,
       in2,
       false},
      {"pushed, not the default: sunken",
       {.pushed = true},
       {{kShadow, kDark, kFace}, {kHi, kLight, kFace}, {kHi, kLight, kFace}},
       in2,
       in2.Offset(1, 1),
       false},
      {"the default",
       {.isDefault = true},
       {{kFrame, kHi, kLight}, {kFrame, kDark, kShadow}, {kFrame, kDark, kShadow}},
       in3,
       in1,
       false},
      {"the default with the focus",
       {.isDefault = true, .focused = true},
       {{kFrame, kHi, kLight}, {kFrame, kDark, kShadow}, {kFrame, kDark, kShadow}},
       in3,
       in1,
       true},
      {"the default, pushed: flat",
       {.pushed = true, .isDefault = true, .focused = true},
       {{kFrame, kShadow, kFace}, {kFrame, kShadow, kFace}, {kFrame, kShadow, kFace}},
       in2,
       in1.Offset(1, 1),
       true},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    const sys::ButtonParts parts = sys::DrawButtonFrame(canvas.painter, r, c.look);
    const Rings got = RingsOf(canvas, r);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got.left[i], c.rings.left[i]) << c.what << ", left ring " << i;
      EXPECT_EQ(got.right[i], c.rings.right[i]) << c.what << ", right ring " << i;
      EXPECT_EQ(got.bottom[i], c.rings.bottom[i]) << c.what << ", bottom ring " << i;
    }
    EXPECT_EQ(parts.face, c.face) << c.what;
    EXPECT_EQ(parts.content, c.content) << c.what;
    EXPECT_EQ(canvas(r.left - 1, r.top + 5), kUnpainted) << c.what << ": nothing outside";
    // The focus rectangle is the caller's last step, 4 pixels in.
    EXPECT_EQ(parts.focus, c.focusDots ? r.Inflate(-4, -4) : sys::Rect{}) << c.what;
  }
}

TEST(ClassicStyle, APushButtonDrawsItsCaptionCentredThenTheFocusDots) {
  const auto font = sys::CreateFont(sys::DialogFontSpec());
  const sys::Rect r = sys::Rect::FromSize(0, 0, 75, 23);
  Canvas up, pushed, disabled;
  sys::DrawPushButton(up.painter, r, {.isDefault = true, .focused = true}, *font, "OK");
  sys::DrawPushButton(pushed.painter, r, {.pushed = true, .isDefault = true, .focused = true},
                      *font, "OK");
  sys::DrawPushButton(disabled.painter, r, {.enabled = false}, *font, "OK");
  // The dots: on the face at the corner, inverted; the next pixel untouched.
  EXPECT_EQ(up(4, 4), kFace ^ 0xFFFFFFu);
  EXPECT_EQ(up(5, 4), kFace);
  EXPECT_EQ(pushed(4, 4), kFace ^ 0xFFFFFFu);
  // The caption's ink, inside the focus dots.
  auto inkBox = [&](const Canvas& c) {
    sys::Rect box;
    for (int y = 5; y < 18; ++y)
      for (int x = 5; x < 70; ++x)
        if (c(x, y) != kFace) box = box.Union({x, y, x + 1, y + 1});
    return box;
  };
  const sys::Rect ink = inkBox(up);
  EXPECT_GT(ink.Width(), 8);
  EXPECT_GT(ink.Height(), 6);
  // Centred: as much room on the left as on the right, within a pixel.
  EXPECT_LE(std::abs((ink.left - 0) - (75 - ink.right)), 1);
  // Pushed, the caption moves one pixel right and down.
  for (int y = 6; y < 17; ++y)
    for (int x = 6; x < 69; ++x) EXPECT_EQ(pushed(x + 1, y + 1), up(x, y)) << x << ", " << y;
  // Disabled, it is etched: grey, never black, with highlight one pixel right and down, lighter
  // than the face.
  EXPECT_EQ(inkBox(disabled), (sys::Rect{ink.left, ink.top, ink.right + 1, ink.bottom + 1}));
  int highlight = 0;
  for (int y = 5; y < 18; ++y)
    for (int x = 5; x < 70; ++x) {
      EXPECT_GE(sys::RedOf(disabled(x, y)), sys::RedOf(kShadow) - 1) << x << ", " << y;
      highlight += sys::RedOf(disabled(x, y)) > sys::RedOf(kFace);
    }
  EXPECT_GT(highlight, 0);
}

TEST(ClassicStyle, CheckBoxesShowTheirStates) {
  const sys::Rgb window = GetSysColor(sys::COLOR_WINDOW), ink = GetSysColor(sys::COLOR_WINDOWTEXT);
  const sys::Rgb grey = GetSysColor(sys::COLOR_GRAYTEXT);
  struct Case {
    const char* what;
    sys::CheckBoxLook look;
    sys::Rgb inside, mark;
  };
  const Case cases[] = {
      {"unchecked", {}, window, window},
      {"checked", {.checked = true}, window, ink},
      {"checked, pushed", {.checked = true, .pushed = true}, kFace, ink},
      {"checked, disabled", {.checked = true, .enabled = false}, kFace, grey},
  };
  for (const Case& c : cases) {
    Canvas canvas(20, 20);
    sys::DrawCheckBox(canvas.painter, {3, 4}, c.look);
    // The sunken field's frame, 13 x 13.
    EXPECT_EQ(canvas(3, 10), kShadow) << c.what;
    EXPECT_EQ(canvas(4, 10), kDark) << c.what;
    EXPECT_EQ(canvas(15, 10), kHi) << c.what;
    EXPECT_EQ(canvas(14, 10), kLight) << c.what;
    EXPECT_EQ(canvas(16, 10), kUnpainted) << c.what;
    // Inside from (5, 6): the corners clear, the mark's low point and its tip.
    EXPECT_EQ(canvas(5, 6), c.inside) << c.what;
    EXPECT_EQ(canvas(13, 14), c.inside) << c.what;
    EXPECT_EQ(canvas(8, 13), c.mark) << c.what << ": the low point";
    EXPECT_EQ(canvas(12, 7), c.mark) << c.what << ": the tip";
    EXPECT_EQ(canvas(8, 10), c.inside) << c.what << ": above the low point";
  }
}

TEST(ClassicStyle, TheGroupFrameIsEtchedThroughTheMiddleOfTheCaption) {
  // A box of 241 x 121 with a 13-pixel font: the shadow rectangle from (0, 5) to one short of
  // the right and bottom edges, the highlight from (1, 6) to them.
  Canvas canvas(241, 121);
  sys::DrawGroupFrame(canvas.painter, {0, 0, 241, 121}, {.captionHeight = 13});
  EXPECT_EQ(canvas(50, 4), kUnpainted);
  EXPECT_EQ(canvas(50, 5), kShadow);
  EXPECT_EQ(canvas(50, 6), kHi);
  EXPECT_EQ(canvas(0, 60), kShadow);
  EXPECT_EQ(canvas(1, 60), kHi);
  EXPECT_EQ(canvas(239, 60), kShadow);
  EXPECT_EQ(canvas(240, 60), kHi);
  EXPECT_EQ(canvas(120, 119), kShadow);
  EXPECT_EQ(canvas(120, 120), kHi);
  EXPECT_EQ(canvas(0, 120), kUnpainted);
  EXPECT_EQ(canvas(50, 60), kUnpainted);  // the inside is the caller's
  // A caption breaks the top line where it stands.
  Canvas captioned(241, 121);
  sys::DrawGroupFrame(captioned.painter, {0, 0, 241, 121},
                      {.captionHeight = 13, .gapLeft = 8, .gapRight = 60});
  EXPECT_EQ(captioned(30, 5), kUnpainted);
  EXPECT_EQ(captioned(30, 6), kUnpainted);
  EXPECT_EQ(captioned(7, 5), kShadow);
  EXPECT_EQ(captioned(60, 6), kHi);
}

TEST(ClassicStyle, TabsInTheirThreeStyles) {
  const sys::Rect slot{10, 10, 60, 30};
  {
    // Classic tabs: light left and top, dark right, the corners cut; selected, larger.
    Canvas c, s;
    sys::DrawTab(c.painter, slot, {});
    sys::DrawTab(s.painter, slot, {.selected = true});
    EXPECT_EQ(c(10, 20), kHi);
    EXPECT_EQ(c(10, 11), kUnpainted);  // the cut corner
    EXPECT_EQ(c(11, 11), kHi);
    EXPECT_EQ(c(30, 10), kHi);
    EXPECT_EQ(c(59, 20), kDark);
    EXPECT_EQ(c(58, 20), kShadow);
    EXPECT_EQ(c(30, 29), kFace);  // open at the bottom
    EXPECT_EQ(c(30, 30), kUnpainted);
    EXPECT_EQ(sys::TabArea(slot, {.selected = true}), (sys::Rect{8, 8, 62, 31}));
    EXPECT_EQ(s(8, 20), kHi);
    EXPECT_EQ(s(30, 8), kHi);
    EXPECT_EQ(s(61, 20), kDark);
    EXPECT_EQ(s(30, 30), kFace);  // over the page frame's top line
    EXPECT_EQ(s(8, 30), kHi);
  }
  {
    Canvas up, down;
    sys::DrawTab(up.painter, slot, {.style = sys::TabStyle::Buttons});
    sys::DrawTab(down.painter, slot, {.style = sys::TabStyle::Buttons, .selected = true});
    EXPECT_EQ(up(10, 20), kHi);
    EXPECT_EQ(up(59, 20), kDark);
    EXPECT_EQ(down(10, 20), kShadow);
    EXPECT_EQ(down(59, 20), kHi);
  }
  {
    Canvas flat, down;
    const sys::TabLook look{.style = sys::TabStyle::FlatButtons};
    sys::DrawTab(flat.painter, slot, look);
    sys::DrawTab(down.painter, slot, {.style = sys::TabStyle::FlatButtons, .selected = true});
    EXPECT_EQ(flat(10, 20), kFace);
    EXPECT_EQ(flat(59, 29), kFace);
    EXPECT_EQ(down(10, 20), kShadow);
    sys::DrawTabSeparator(flat.painter, 62, 12, 28);
    EXPECT_EQ(flat(62, 20), kShadow);
    EXPECT_EQ(flat(63, 20), kHi);
    EXPECT_EQ(flat(62, 11), kUnpainted);
  }
}

TEST(ClassicStyle, ScrollArrowsLieFlatWhileHeld) {
  const sys::Rect r{0, 0, 16, 16};
  Canvas up(16, 16), held(16, 16);
  sys::DrawScrollArrow(up.painter, r, {.direction = sys::ArrowDirection::Down});
  sys::DrawScrollArrow(held.painter, r, {.direction = sys::ArrowDirection::Down, .pushed = true});
  EXPECT_EQ(up(0, 8), kHi);
  EXPECT_EQ(up(15, 8), kDark);
  EXPECT_EQ(held(0, 8), kShadow);
  EXPECT_EQ(held(15, 8), kShadow);
  EXPECT_EQ(held(1, 8), kFace);
  // The arrow's glyph moves one pixel right and down.
  const sys::Rgb ink = GetSysColor(sys::COLOR_BTNTEXT);
  for (int y = 2; y < 13; ++y)
    for (int x = 2; x < 13; ++x) EXPECT_EQ(held(x + 1, y + 1) == ink, up(x, y) == ink);
}

}  // namespace
