// ArrowPair on screens of 96 and 120 dots per inch: at the designed size everything fits; at 120
// the window keeps its outer size, its controls grow past the client area, and the window shows
// both scroll bars, which scroll the controls when the user works them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ListBox.h"
#include "ProgramHarness.h"
#include "SysColors.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

sys::Rgb Sys(int index) {
  return sys::GetSysColor(index);
}

TEST(ArrowPairAt96Dpi, EverythingFitsAndNoBarIsShown) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  EXPECT_FALSE(Form1->HorzScrollBarVisible());
  EXPECT_FALSE(Form1->VertScrollBarVisible());
  EXPECT_EQ(Form1->Handle()->NonClient(), sys::Insets{});
  EXPECT_EQ(Form1->ClientWidth(), 362);
  EXPECT_EQ(Form1->ClientHeight(), 185);
  EXPECT_EQ(Form1->ScrollRange(), (sys::Size{Form1->Label1->Left() + Form1->Label1->Width(), 169}));
  EXPECT_EQ(Form1->ListBox1->BoundsRect(), (sys::Rect{125, 32, 245, 169}));
  // The right and bottom edges show the window's face, not a bar.
  EXPECT_EQ(h.Pixel(354, 100), Sys(sys::COLOR_BTNFACE));
  EXPECT_EQ(h.Pixel(100, 178), Sys(sys::COLOR_BTNFACE));
}

class ArrowPairAt120Dpi : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CLASSIC_DPI", "120", 1);
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
    ASSERT_TRUE(Form1->HorzScrollBarVisible());
    ASSERT_TRUE(Form1->VertScrollBarVisible());
  }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }

  TListBox* List() { return Form1->ListBox1; }
  // Presented pixels: the list's left border column, found by its shadow colour on row y.
  bool ListBorderAt(int x, int y) { return h_.Pixel(x, y) == Sys(sys::COLOR_BTNSHADOW); }

  ProgramHarness h_;
};

TEST_F(ArrowPairAt120Dpi, TheWindowKeepsItsOuterSizeWhileTheControlsGrowPastItsClientArea) {
  EXPECT_EQ(h_.Window().Params().outerSize, (sys::Size{370, 219}));
  EXPECT_EQ(Form1->Handle()->OuterSize(), (sys::Size{370, 219}));
  EXPECT_EQ(Form1->Font()->Height(), -14);
  // Scaled by 16 / 13: the list is 148 x 169 from (154, 39), its bottom at 208.
  EXPECT_EQ(List()->Width(), 148);
  EXPECT_EQ(List()->Height(), 169);
  EXPECT_EQ(Form1->ScrollRange().cy, 208);
  EXPECT_GT(Form1->ScrollRange().cx, 362);  // the label's right edge
  // The bars take 16 pixels off the right and the bottom of the 362 x 185 client area.
  EXPECT_EQ(Form1->ClientWidth(), 346);
  EXPECT_EQ(Form1->ClientHeight(), 169);
  EXPECT_EQ(Form1->VertScrollBarGeometry().bar, (sys::Rect{346, 0, 362, 169}));
  EXPECT_EQ(Form1->HorzScrollBarGeometry().bar, (sys::Rect{0, 169, 346, 185}));
}

TEST_F(ArrowPairAt120Dpi, TheFocusedListIsScrolledIntoViewAtStart) {
  ASSERT_TRUE(List()->Focused());
  EXPECT_EQ(Form1->VertPosition(), 39);
  EXPECT_EQ(Form1->HorzPosition(), 0);
  EXPECT_EQ(List()->BoundsRect(), (sys::Rect{154, 0, 302, 169}));
  EXPECT_EQ(List()->Handle()->WindowRect(), List()->BoundsRect());
  EXPECT_TRUE(ListBorderAt(154, 100));
}

TEST_F(ArrowPairAt120Dpi, TheBarsAreDrawnInTheClassicLook) {
  const sys::ScrollBarLayout v = Form1->VertScrollBarGeometry();
  const sys::ScrollBarLayout h = Form1->HorzScrollBarGeometry();
  // Raised arrow buttons: highlight at the top-left, dark shadow at the bottom-right.
  for (const sys::Rect& arrow : {v.upArrow, v.downArrow, h.upArrow, h.downArrow}) {
    EXPECT_EQ(h_.Pixel(arrow.left, arrow.top), Sys(sys::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h_.Pixel(arrow.right - 1, arrow.bottom - 1), Sys(sys::COLOR_3DDKSHADOW));
    EXPECT_EQ(h_.Pixel(arrow.left + 7, arrow.top + 7), Sys(sys::COLOR_BTNTEXT));  // the glyph
  }
  // The thumb is a raised face; the trough beside it a checker.
  EXPECT_EQ(h_.Pixel(354, (v.thumb.top + v.thumb.bottom) / 2), Sys(sys::COLOR_BTNFACE));
  const int y = v.thumb.top - 3;
  EXPECT_NE(h_.Pixel(350, y), h_.Pixel(351, y));
  const int x = h.thumb.right + 3;
  EXPECT_NE(h_.Pixel(x, 175), h_.Pixel(x + 1, 175));
  EXPECT_EQ(h_.Pixel(354, 177), Sys(sys::COLOR_BTNFACE));  // the corner
}

TEST_F(ArrowPairAt120Dpi, AnArrowStepsOnceAtThePressThenRepeatsWhileHeld) {
  const sys::Point right{338, 177};  // the horizontal bar's right arrow
  h_.Press(right);
  EXPECT_EQ(Form1->HorzPosition(), 8);
  EXPECT_EQ(List()->Left(), 146);
  EXPECT_TRUE(ListBorderAt(146, 100));
  EXPECT_FALSE(ListBorderAt(154, 100));
  EXPECT_EQ(h_.Pixel(330, 169), Sys(sys::COLOR_BTNSHADOW));  // held: drawn flat
  h_.Advance(399);
  EXPECT_EQ(Form1->HorzPosition(), 8);
  h_.Advance(1);
  EXPECT_EQ(Form1->HorzPosition(), 16);
  h_.Advance(100);
  EXPECT_EQ(Form1->HorzPosition(), 32);
  h_.Release(right);
  h_.Advance(500);
  EXPECT_EQ(Form1->HorzPosition(), 32);
  EXPECT_EQ(List()->Left(), 154 - 32);
  EXPECT_EQ(h_.Pixel(330, 169), Sys(sys::COLOR_BTNHIGHLIGHT));  // raised again

  h_.Click({354, 8});  // the vertical bar's up arrow
  EXPECT_EQ(Form1->VertPosition(), 31);
  EXPECT_EQ(List()->Top(), 8);
}

TEST_F(ArrowPairAt120Dpi, ThePointerLeavingAHeldArrowStopsTheRepeat) {
  const sys::Point up{354, 8};  // the vertical bar's up arrow
  h_.Press(up);
  ASSERT_EQ(Form1->VertPosition(), 31);
  h_.MoveTo({200, 100});
  h_.Advance(600);
  EXPECT_EQ(Form1->VertPosition(), 31);
  EXPECT_EQ(h_.Pixel(346, 0), Sys(sys::COLOR_BTNHIGHLIGHT));  // away from it: drawn raised
  h_.MoveTo(up);
  h_.Advance(50);
  EXPECT_EQ(Form1->VertPosition(), 23);  // back over it: on again
  h_.Release(up);
  // Down again, a double-click counting as two presses, and no further than the end.
  for (int i = 0; i < 3; ++i) h_.Click({354, 161});
  EXPECT_EQ(Form1->VertPosition(), 39);
  EXPECT_EQ(List()->Top() + List()->Height(), Form1->ClientHeight());
}

TEST_F(ArrowPairAt120Dpi, TheTroughPagesAndTheThumbDrags) {
  h_.Click({300, 177});  // right of the horizontal thumb: a page on, here to the end
  const int maxH = Form1->ScrollRange().cx - 346;
  EXPECT_EQ(Form1->HorzPosition(), maxH);
  EXPECT_EQ(Form1->HorzScrollBarGeometry().thumb.right, 330);
  h_.Click({100, 177});  // left of it: back a page
  EXPECT_EQ(Form1->HorzPosition(), 0);

  // Dragging the vertical thumb to the top scrolls to the top; the list follows.
  const sys::Rect thumb = Form1->VertScrollBarGeometry().thumb;
  const sys::Point grab{354, (thumb.top + thumb.bottom) / 2};
  h_.Press(grab);
  h_.MoveTo({grab.x, grab.y - 10});
  EXPECT_LT(Form1->VertPosition(), 39);
  EXPECT_GT(Form1->VertPosition(), 0);
  h_.MoveTo({grab.x, grab.y - 200});
  EXPECT_EQ(Form1->VertPosition(), 0);
  h_.Release({grab.x, grab.y - 200});
  EXPECT_EQ(List()->Top(), 39);
  EXPECT_TRUE(ListBorderAt(154, 100));
}

TEST_F(ArrowPairAt120Dpi, TheListStillWorksAfterScrolling) {
  h_.Click({354, 8});
  h_.Click({8, 177});  // nothing to the left: stays at 0
  h_.Click({338, 177});
  ASSERT_EQ(Form1->VertPosition(), 31);
  ASSERT_EQ(Form1->HorzPosition(), 8);
  sys::ListBox* native = sys::ListBoxOf(List()->Handle());
  ASSERT_NE(native, nullptr);
  const sys::Rect item = native->ItemRect(3);
  const sys::Insets& border = List()->Handle()->NonClient();
  const sys::Point at{List()->Left() + border.left + item.left + 20,
                      List()->Top() + border.top + (item.top + item.bottom) / 2};
  h_.Click(at);
  EXPECT_EQ(List()->ItemIndex(), 3);
  EXPECT_EQ(h_.Pixel(List()->Left() + border.left + item.right - 3, at.y),
            Sys(sys::COLOR_HIGHLIGHT));
  // The spin button, scrolled too, still moves the selected name.
  const TControl* spin = Form1->SpinButton1;
  h_.Click({spin->Left() + spin->Width() / 2, spin->Top() + 10});
  EXPECT_EQ(List()->ItemIndex(), 2);
  EXPECT_EQ(List()->Items()->Get(2), "Ирландия");
}

}  // namespace
