// FaceToggles driven as a user would on the headless host: the latch moving among the grouped
// buttons, the push button, the disabled one, drags in and out, and what each state looks like.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "FaceLook.h"
#include "ProgramHarness.h"
#include "SysColors.h"
#include "Unit1.h"

namespace {

using facelook::ExpectLook;
using facelook::Look;
using testing_support::ProgramHarness;

class FaceToggles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
    for (TSpeedButton* b : Buttons()) {
      b->OnClick = [this](TObject* s) { ++clicks_[s]; };
      b->OnDblClick = [this](TObject* s) { ++doubleClicks_[s]; };
    }
  }
  void TearDown() override { sys::ResetSysColors(); }

  static std::array<TSpeedButton*, 5> Buttons() {
    return {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4,
            Form1->SpeedButton5};
  }
  // A point of the window at (x, y) of a button.
  static sys::Point At(TSpeedButton* b, int x = 16, int y = 16) {
    return {Form1->Panel1->Left() + b->Left() + x, Form1->Panel1->Top() + b->Top() + y};
  }
  // A click, then a pause longer than the double-click time, so the next one is a new click.
  void Click(sys::Point p, sys::MouseButton button = sys::MouseButton::Left) {
    h_.Click(p, button);
    h_.Advance(600);
  }
  void ExpectLooks(const std::array<Look, 5>& looks) {
    const auto buttons = Buttons();
    for (int i = 0; i < 5; ++i) ExpectLook(h_, buttons[i], looks[i]);
  }
  void ExpectStates(const std::array<TButtonState, 5>& states) {
    const auto buttons = Buttons();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->State(), states[i]) << buttons[i]->Name();
  }
  // Only SpeedButton2 of the group latched, as at the start.
  void ExpectStartLook() {
    ExpectStates({bsUp, bsExclusive, bsUp, bsUp, bsDisabled});
    ExpectLooks({Look::Up, Look::Latched, Look::Up, Look::Up, Look::Disabled});
  }
  std::vector<sys::Rgb> Screen() {
    const sys::Surface& s = h_.Window().Screen();
    return std::vector<sys::Rgb>(s.Data(), s.Data() + s.Width() * s.Height());
  }

  ProgramHarness h_;
  std::map<TObject*, int> clicks_;
  std::map<TObject*, int> doubleClicks_;
};

TEST_F(FaceToggles, StartsWithTheSecondButtonLatchedAndTheFifthDisabled) {
  EXPECT_EQ(h_.Window().Caption(), "Кнопка TSpeedButton");
  ExpectStartLook();
  const auto buttons = Buttons();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->Down(), i == 1) << buttons[i]->Name();
  EXPECT_EQ(Form1->SpeedButton4->GroupIndex(), 0);
  // The panel: no caption, no tab stop, a 1-px raised bevel around the face colour.
  TPanel* panel = Form1->Panel1;
  EXPECT_EQ(panel->Caption(), "");
  EXPECT_FALSE(panel->TabStop());
  EXPECT_EQ(panel->BoundsRect(), sys::Rect::FromSize(0, 0, 240, 49));
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  EXPECT_EQ(h_.Pixel(120, 0), hi);
  EXPECT_EQ(h_.Pixel(0, 24), hi);
  EXPECT_EQ(h_.Pixel(120, 48), shadow);
  EXPECT_EQ(h_.Pixel(239, 24), shadow);
  EXPECT_EQ(h_.Pixel(239, 0), shadow);  // the far corners belong to the shadow
  EXPECT_EQ(h_.Pixel(120, 24), face);
  EXPECT_EQ(h_.Pixel(4, 4), face);
}

TEST_F(FaceToggles, ClickingAnUpButtonOfTheGroupMovesTheLatchToIt) {
  TSpeedButton* b1 = Form1->SpeedButton1;
  h_.Press(At(b1));
  // Held: sunken with the blank circle; the latched button stays latched.
  ExpectStates({bsDown, bsExclusive, bsUp, bsUp, bsDisabled});
  ExpectLook(h_, b1, Look::Pressed);
  ExpectLook(h_, Form1->SpeedButton2, Look::Latched);
  EXPECT_EQ(clicks_[b1], 0);
  h_.Release(At(b1));
  h_.Advance(600);
  ExpectStates({bsExclusive, bsUp, bsUp, bsUp, bsDisabled});
  ExpectLooks({Look::Latched, Look::Up, Look::Up, Look::Up, Look::Disabled});
  EXPECT_TRUE(b1->Down());
  EXPECT_FALSE(Form1->SpeedButton2->Down());
  EXPECT_EQ(clicks_[b1], 1);

  Click(At(Form1->SpeedButton3));
  ExpectStates({bsUp, bsUp, bsExclusive, bsUp, bsDisabled});
  ExpectLooks({Look::Up, Look::Up, Look::Latched, Look::Up, Look::Disabled});
  EXPECT_EQ(clicks_[Form1->SpeedButton3], 1);

  Click(At(Form1->SpeedButton2));
  ExpectStartLook();
}

TEST_F(FaceToggles, ClickingTheLatchedButtonChangesNothing) {
  TSpeedButton* b2 = Form1->SpeedButton2;
  const auto before = Screen();
  h_.Press(At(b2));
  EXPECT_EQ(b2->State(), bsExclusive);
  EXPECT_EQ(Screen(), before);
  h_.Release(At(b2));
  EXPECT_TRUE(b2->Down());
  ExpectStartLook();
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(clicks_[b2], 1);  // the click still fires; it just cannot put the button up
}

TEST_F(FaceToggles, ThePushButtonIsDownOnlyWhileHeld) {
  TSpeedButton* b4 = Form1->SpeedButton4;
  h_.Press(At(b4));
  EXPECT_EQ(b4->State(), bsDown);
  ExpectLook(h_, b4, Look::Pressed);
  h_.Release(At(b4));
  EXPECT_EQ(b4->State(), bsUp);
  EXPECT_FALSE(b4->Down());
  ExpectStartLook();
  EXPECT_EQ(clicks_[b4], 1);
}

TEST_F(FaceToggles, TheDisabledButtonNeverReacts) {
  TSpeedButton* b5 = Form1->SpeedButton5;
  const auto before = Screen();
  h_.Press(At(b5));
  EXPECT_FALSE(b5->Dragging());
  EXPECT_EQ(Screen(), before);
  h_.Release(At(b5));
  h_.Advance(600);
  Click(At(b5, 3, 3));
  ExpectStartLook();
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(clicks_[b5], 0);
}

TEST_F(FaceToggles, ThePressFollowsThePointerInAndOutAndEndsOutsideWithoutAClick) {
  TSpeedButton* b1 = Form1->SpeedButton1;
  const sys::Point outside = {At(b1).x, 46};  // below the button, still on the panel
  h_.Press(At(b1));
  EXPECT_EQ(b1->State(), bsDown);
  const std::pair<sys::Point, Look> moves[] = {
      {outside, Look::Up}, {At(b1, 30, 4), Look::Pressed}, {{300, 300}, Look::Up}};
  for (const auto& [where, look] : moves) {
    h_.MoveTo(where);
    EXPECT_EQ(b1->State(), look == Look::Pressed ? bsDown : bsUp);
    ExpectLook(h_, b1, look);
    ExpectLook(h_, Form1->SpeedButton2, Look::Latched);
  }
  h_.Release({300, 300});
  ExpectStartLook();
  EXPECT_FALSE(b1->Down());
  EXPECT_EQ(clicks_[b1], 0);
}

TEST_F(FaceToggles, ALatchedButtonDraggedOffAndReleasedOutsideStaysDown) {
  TSpeedButton* b2 = Form1->SpeedButton2;
  const auto before = Screen();
  h_.Press(At(b2));
  for (const sys::Point where : {sys::Point{At(b2).x, 46}, sys::Point{300, 300}, At(b2, 4, 30)}) {
    h_.MoveTo(where);
    EXPECT_EQ(b2->State(), bsExclusive);
    ExpectLook(h_, b2, Look::Latched);
  }
  h_.MoveTo({300, 300});
  h_.Release({300, 300});
  EXPECT_TRUE(b2->Down());
  ExpectStartLook();
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(clicks_[b2], 0);
}

TEST_F(FaceToggles, AReleaseOverAnotherButtonCountsAsOutside) {
  TSpeedButton* b1 = Form1->SpeedButton1;
  TSpeedButton* b3 = Form1->SpeedButton3;
  h_.Press(At(b1));
  h_.MoveTo(At(b3));
  EXPECT_EQ(b1->State(), bsUp);
  EXPECT_EQ(b3->State(), bsUp);  // the press belongs to SpeedButton1
  h_.Release(At(b3));
  ExpectStartLook();
  EXPECT_EQ(clicks_[b1], 0);
  EXPECT_EQ(clicks_[b3], 0);
}

TEST_F(FaceToggles, APressInASharedColumnActsOnTheThirdButton) {
  TSpeedButton* b3 = Form1->SpeedButton3;
  for (int column : {40, 72}) {
    SCOPED_TRACE(column);
    const sys::Point p{Form1->Panel1->Left() + column, Form1->Panel1->Top() + 24};
    // The shared column shows the third button's edge: raised when up, sunken when latched.
    const sys::Rgb edge = h_.Pixel(p.x, p.y);
    h_.Press(p);
    EXPECT_EQ(b3->State(), b3->Down() ? bsExclusive : bsDown);
    h_.Release(p);
    h_.Advance(600);
    EXPECT_TRUE(b3->Down());
    EXPECT_FALSE(Form1->SpeedButton1->Down());
    EXPECT_FALSE(Form1->SpeedButton2->Down());
    ExpectLook(h_, b3, Look::Latched);
    if (column == 40) {
      EXPECT_EQ(edge, sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT));  // its raised left edge
      EXPECT_EQ(h_.Pixel(p.x, p.y), sys::GetSysColor(sys::COLOR_BTNSHADOW));  // sunken
    }
  }
  EXPECT_EQ(clicks_[b3], 2);
}

TEST_F(FaceToggles, RightAndMiddleButtonsDoNothing) {
  const auto before = Screen();
  for (sys::MouseButton button : {sys::MouseButton::Right, sys::MouseButton::Middle})
    for (TSpeedButton* b : Buttons()) {
      h_.Press(At(b), button);
      EXPECT_FALSE(b->Dragging()) << b->Name();
      EXPECT_EQ(Screen(), before) << b->Name();
      h_.Release(At(b), button);
      h_.Advance(600);
    }
  ExpectStartLook();
  EXPECT_EQ(Screen(), before);
  for (TSpeedButton* b : Buttons()) EXPECT_EQ(clicks_[b], 0) << b->Name();
}

TEST_F(FaceToggles, ADoubleClickIsTwoPressesAndReportsOnlyOnALatchedButton) {
  TSpeedButton* b1 = Form1->SpeedButton1;
  TSpeedButton* b4 = Form1->SpeedButton4;
  // The first click latches SpeedButton1; the second press finds it down and reports it.
  h_.Click(At(b1));
  h_.Press(At(b1));
  EXPECT_EQ(doubleClicks_[b1], 1);
  EXPECT_EQ(b1->State(), bsExclusive);
  h_.Release(At(b1));
  EXPECT_TRUE(b1->Down());
  EXPECT_EQ(clicks_[b1], 2);
  h_.Advance(600);
  // The push button shows both presses and is never down, so it reports no double-click.
  h_.Click(At(b4));
  h_.Press(At(b4));
  ExpectLook(h_, b4, Look::Pressed);
  h_.Release(At(b4));
  EXPECT_EQ(clicks_[b4], 2);
  EXPECT_EQ(doubleClicks_[b4], 0);
  ExpectLook(h_, b4, Look::Up);
}

TEST_F(FaceToggles, WideningTheWindowWidensThePanelAndLeavesTheButtons) {
  h_.Host().Resize({400, 120});
  h_.Pump();
  TPanel* panel = Form1->Panel1;
  EXPECT_EQ(panel->BoundsRect(), sys::Rect::FromSize(0, 0, 400, 49));
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  EXPECT_EQ(h_.Pixel(399, 24), shadow);  // the bevel's right edge moved out
  EXPECT_EQ(h_.Pixel(300, 48), shadow);
  EXPECT_EQ(h_.Pixel(300, 0), sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(h_.Pixel(239, 24), sys::GetSysColor(sys::COLOR_BTNFACE));  // the old edge is gone
  EXPECT_EQ(Form1->SpeedButton1->BoundsRect(), sys::Rect::FromSize(8, 8, 33, 33));
  EXPECT_EQ(Form1->SpeedButton5->BoundsRect(), sys::Rect::FromSize(184, 8, 33, 33));
  ExpectStartLook();
  // Narrow, the panel cuts the buttons off at its right edge: the last column is the fourth
  // button's, drawn over the bevel.
  h_.Host().Resize({150, 49});
  h_.Pump();
  EXPECT_EQ(panel->Width(), 150);
  EXPECT_EQ(h_.Pixel(149, 24), facelook::Expected(Look::Up, 149 - 128, 24 - 8));
  EXPECT_EQ(h_.Pixel(120, 48), shadow);
}

TEST_F(FaceToggles, NewSystemColoursRedrawFacesFramesAndTheCheckerboard) {
  sys::SetSysColors({{sys::COLOR_BTNFACE, sys::MakeRgb(0, 128, 128)},
                     {sys::COLOR_BTNHIGHLIGHT, sys::MakeRgb(255, 255, 0)},
                     {sys::COLOR_BTNSHADOW, sys::MakeRgb(128, 0, 0)},
                     {sys::COLOR_3DDKSHADOW, sys::MakeRgb(0, 0, 128)},
                     {sys::COLOR_3DLIGHT, sys::MakeRgb(192, 192, 192)}});
  h_.Pump();
  ExpectStartLook();  // the expectations read the colours now in force
  Click(At(Form1->SpeedButton3));
  ExpectLooks({Look::Up, Look::Up, Look::Latched, Look::Up, Look::Disabled});
}

TEST_F(FaceToggles, EnablingAndDisablingSettleTheState) {
  TSpeedButton* b5 = Form1->SpeedButton5;
  b5->SetEnabled(true);
  h_.Pump();
  EXPECT_EQ(b5->State(), bsUp);
  ExpectLook(h_, b5, Look::Up);
  // A press under way is dropped when its button is disabled.
  TSpeedButton* b1 = Form1->SpeedButton1;
  h_.Press(At(b1));
  b1->SetEnabled(false);
  h_.Pump();
  EXPECT_FALSE(b1->Dragging());
  EXPECT_EQ(b1->State(), bsDisabled);
  ExpectLook(h_, b1, Look::Disabled);
  h_.Release(At(b1));
  EXPECT_EQ(clicks_[b1], 0);
  // A latched button disabled and enabled again comes back latched.
  TSpeedButton* b2 = Form1->SpeedButton2;
  b2->SetEnabled(false);
  h_.Pump();
  ExpectLook(h_, b2, Look::Disabled);
  b2->SetEnabled(true);
  h_.Pump();
  EXPECT_EQ(b2->State(), bsExclusive);
  ExpectLook(h_, b2, Look::Latched);
}

}  // namespace
