// The standard group box: the etched frame placed from its font's text height, broken only by a
// caption, the inside in the box's colour, and no input of its own.
#include "ControlFont.h"
#include "GroupBox.h"
#include "KitFixture.h"

namespace kit_test {
namespace {

// Checks a group box by reading the pixels the main window shows over it. SetUp makes the box a
// child of the main window and gives it the dialog font, whose text height places the frame. Tests
// then change the caption, font or colours and pump the waiting messages before reading pixels.
// Coordinates are the box's own: at 241 by 121, its last column is 240 and its last row 120.
class GroupBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sys::CreateParams gp;
    gp.parent = main_;
    gp.rect = sys::Rect::FromSize(10, 10, 241, 121);
    gp.style = sys::WS_TABSTOP;  // asked for, but a group box is never one
    box_ = sys::CreateGroupBox(gp);
    sys::ShowWindow(box_, sys::SW_SHOW);
    gb_ = sys::GroupBoxOf(box_);
    ASSERT_NE(gb_, nullptr);
    gb_->SetFont(sys::CreateFont(sys::DialogFontSpec()));
    Pump();
  }

  sys::HWND box_ = nullptr;
  sys::GroupBox* gb_ = nullptr;
};

TEST_F(GroupBoxTest, WithoutACaptionTheEtchedFrameRunsUnbrokenFromHalfTheTextHeight) {
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  ASSERT_EQ(gb_->FrameLook().captionHeight, 13);
  // Shadow from (0, 13 / 2 - 1) to one short of the far edges; highlight 1 px right and below.
  const struct {
    // The two lines are offset, so two corners stay bare: (240, 5) lies above where the highlight
    // starts, and (0, 120) left of it.
    int x, y;
    sys::Rgb color;
  } pixels[] = {{120, 4, face},  {120, 5, shadow},   {120, 6, hi},    {0, 60, shadow},
                {1, 60, hi},     {2, 60, face},      {120, 60, face}, {239, 60, shadow},
                {240, 60, hi},   {120, 119, shadow}, {120, 120, hi},  {0, 5, shadow},
                {240, 5, face},  {0, 120, face},     {240, 120, hi},  {8, 5, shadow},
                {30, 5, shadow}, {60, 6, hi}};
  for (const auto& p : pixels) EXPECT_EQ(Pixel(box_, p.x, p.y), p.color) << p.x << ", " << p.y;
}

TEST_F(GroupBoxTest, ACaptionBreaksTheTopLineAndABiggerFontLowersIt) {
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  gb_->SetCaption("Группа");
  Pump();
  const sys::GroupFrameLook look = gb_->FrameLook();
  // The gap runs from gapLeft up to but not including gapRight: column gapRight - 1 is still face,
  // and column gapRight is shadow again.
  EXPECT_EQ(look.gapLeft, 6);
  EXPECT_GT(look.gapRight, 8 + 30);
  EXPECT_EQ(Pixel(box_, 5, 5), shadow);
  EXPECT_EQ(Pixel(box_, 6, 5), face);
  EXPECT_EQ(Pixel(box_, look.gapRight - 1, 6), face);
  EXPECT_EQ(Pixel(box_, look.gapRight, 5), shadow);
  bool text = false;
  for (int x = 8; x < look.gapRight && !text; ++x)
    for (int y = 0; y < 13 && !text; ++y) text = Pixel(box_, x, y) != face;
  EXPECT_TRUE(text) << "no caption drawn in the gap";

  gb_->SetCaption("");
  // With a text height of 16 the shadow line moves from row 5 to 16 / 2 - 1 = 7. Column 6, in the
  // gap before, is shadow again now that the caption is empty.
  gb_->SetFont(sys::CreateFont({"Tahoma", -14, false, sys::DEFAULT_CHARSET}));
  Pump();
  EXPECT_EQ(gb_->FrameLook().captionHeight, 16);
  EXPECT_EQ(Pixel(box_, 120, 5), face);
  EXPECT_EQ(Pixel(box_, 120, 7), shadow);
  EXPECT_EQ(Pixel(box_, 6, 7), shadow);
}

TEST_F(GroupBoxTest, TheInsideTakesTheBoxsColourLookedUpWhenDrawn) {
  gb_->SetColors(sys::ControlColor::Fixed(sys::MakeRgb(0, 0, 255)),
                 sys::ControlColor::System(sys::COLOR_BTNTEXT));
  Pump();
  EXPECT_EQ(Pixel(box_, 120, 60), sys::MakeRgb(0, 0, 255));
  EXPECT_EQ(Pixel(box_, 120, 2), sys::MakeRgb(0, 0, 255));
  gb_->SetColors(sys::ControlColor::System(sys::COLOR_BTNFACE),
                 sys::ControlColor::System(sys::COLOR_BTNTEXT));
  // Only the system colour changes here, with no further call on the box, so a colour resolved
  // back in SetColors would fail the next check.
  sys::SetSysColors({{sys::COLOR_BTNFACE, sys::MakeRgb(0, 128, 128)}});
  Pump();
  EXPECT_EQ(Pixel(box_, 120, 60), sys::MakeRgb(0, 128, 128));
  sys::ResetSysColors();
}

TEST_F(GroupBoxTest, ItIsNoTabStopAndAClickLeavesTheFocusWhereItWas) {
  EXPECT_FALSE(box_->Style() & sys::WS_TABSTOP);
  // Focus starts on a known window, so that a click which moved it would show.
  sys::SetFocus(main_);
  Pump();
  Click(box_, {120, 60});
  EXPECT_EQ(sys::GetFocus(), main_);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  // It can hold the focus when given it.
  sys::SetFocus(box_);
  EXPECT_EQ(sys::GetFocus(), box_);
}

}  // namespace
}  // namespace kit_test
