// The standard check box: two states only, toggled by a click over it or by Space let go, pushed
// while held, the parent told after each change; and where it draws its box, caption and focus.
#include "CheckBox.h"
#include "ControlFont.h"
#include "KitFixture.h"

namespace kit_test {
namespace {

class CheckBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sys::CreateParams bp;
    bp.parent = main_;
    bp.rect = sys::Rect::FromSize(20, 30, 97, 17);
    bp.text = "Германия";
    box_ = sys::CreateCheckBox(bp);
    sys::ShowWindow(box_, sys::SW_SHOW);
    cb_ = sys::CheckBoxOf(box_);
    ASSERT_NE(cb_, nullptr);
    cb_->SetFont(sys::CreateFont(sys::DialogFontSpec()));
    sys::CreateParams op;
    op.parent = main_;
    op.rect = {200, 100, 260, 130};
    other_ = sys::CreateWindowEx(op);  // a plain window that can hold the focus
    sys::ShowWindow(other_, sys::SW_SHOW);
    sys::SetFocus(other_);
    Pump();
  }
  int Clicks() const {
    int n = 0;
    for (const Command& c : commands_) n += c == Command{box_, sys::BN_CLICKED};
    return n;
  }
  // The inside of the box, away from the check mark: the window colour, or the face colour
  // while pushed.
  sys::Rgb Inside() const {
    const sys::Rect box = cb_->BoxRect();
    return Pixel(box_, box.left + 2, box.bottom - 3);
  }
  // Whether the focus dots run down column x between rows `top` and `top` + 2; they invert every
  // other pixel.
  bool Dotted(int x, int top) const {
    const sys::Rgb inverted = sys::GetSysColor(sys::COLOR_BTNFACE) ^ 0xFFFFFFu;
    return Pixel(box_, x, top + 1) == inverted || Pixel(box_, x, top + 2) == inverted;
  }
  // The middle of the check mark's third column.
  sys::Rgb Mark() const {
    const sys::Rect box = cb_->BoxRect();
    return Pixel(box_, box.left + 5, box.top + 8);
  }

  sys::HWND box_ = nullptr;
  sys::HWND other_ = nullptr;
  sys::CheckBox* cb_ = nullptr;
};

TEST_F(CheckBoxTest, AClickTakesTheFocusPushesWhileOverAndTogglesOnReleaseOverIt) {
  const sys::Rgb window = sys::GetSysColor(sys::COLOR_WINDOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  EXPECT_TRUE(box_->Style() & sys::WS_TABSTOP);
  sys::Message code;
  code.id = sys::WM_GETDLGCODE;
  EXPECT_EQ(sys::SendMessageA(box_, code), sys::DLGC_BUTTON);  // no arrows, no characters
  EXPECT_FALSE(cb_->IsChecked());
  EXPECT_EQ(Inside(), window);
  EXPECT_EQ(Mark(), window);

  Press(box_, {60, 8});  // on the caption: the whole window is the box's
  EXPECT_EQ(sys::GetFocus(), box_);
  EXPECT_TRUE(cb_->IsPushed());
  EXPECT_EQ(Inside(), face);
  EXPECT_FALSE(cb_->IsChecked());
  MoveTo(box_, {120, 8});
  EXPECT_FALSE(cb_->IsPushed());
  EXPECT_EQ(Inside(), window);
  MoveTo(box_, {5, 5});
  EXPECT_TRUE(cb_->IsPushed());
  EXPECT_EQ(Clicks(), 0);
  Release(box_, {5, 5});
  EXPECT_FALSE(cb_->IsPushed());
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Mark(), sys::GetSysColor(sys::COLOR_WINDOWTEXT));
  EXPECT_EQ(sys::GetCapture(), nullptr);

  // Released off it: nothing changes.
  Press(box_, {5, 5});
  Release(box_, {5, -4});
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(CheckBoxTest, ClicksGoBetweenTwoStatesOnlyAndADoubleClickIsTwo) {
  const bool expected[] = {true, false, true, false, true};
  for (bool checked : expected) {
    Click(box_, {5, 8});
    Wait(600);  // past the double-click time
    EXPECT_EQ(cb_->IsChecked(), checked);
  }
  Click(box_, {5, 8});
  Click(box_, {5, 8});
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 7);
  EXPECT_EQ(Count(sys::WM_COMMAND), 7);
}

TEST_F(CheckBoxTest, SpacePushesWhileHeldAndTogglesWhenLetGo) {
  sys::SetFocus(box_);
  Pump();
  KeyDown(sys::VK_SPACE, U' ');
  EXPECT_TRUE(cb_->IsPushed());
  EXPECT_EQ(Inside(), sys::GetSysColor(sys::COLOR_BTNFACE));
  host_->KeyDown(sys::VK_SPACE, U' ');  // the key's own repeat changes nothing
  Pump();
  EXPECT_FALSE(cb_->IsChecked());
  KeyUp(sys::VK_SPACE);
  EXPECT_FALSE(cb_->IsPushed());
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 1);
  // The focus leaving while Space is down: nothing when it comes up.
  KeyDown(sys::VK_SPACE, U' ');
  sys::SetFocus(other_);
  Pump();
  EXPECT_FALSE(cb_->IsPushed());
  KeyUp(sys::VK_SPACE);
  EXPECT_TRUE(cb_->IsChecked());
  // Other keys do nothing.
  sys::SetFocus(box_);
  Key(sys::VK_RETURN, U'\r');
  Key('G', U'g');
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(CheckBoxTest, SettingTheStateTellsNobodyAndClickDoesAsTheUser) {
  cb_->SetCheck(true);
  Pump();
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Mark(), sys::GetSysColor(sys::COLOR_WINDOWTEXT));
  EXPECT_EQ(Clicks(), 0);
  cb_->Click();
  EXPECT_FALSE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(CheckBoxTest, TheBoxIsCentredAtOneSideAndTheFocusDotsSurroundTheCaption) {
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  // 13 x 13 at the left, 2 px down in the 17 px height; the caption 4 px right of it.
  EXPECT_EQ(cb_->BoxRect(), sys::Rect::FromSize(0, 2, 13, 13));
  EXPECT_EQ(cb_->TextRect(), (sys::Rect{17, 0, 97, 17}));
  EXPECT_EQ(Pixel(box_, 0, 2), shadow);
  EXPECT_EQ(Pixel(box_, 6, 1), face);
  EXPECT_EQ(Pixel(box_, 6, 15), face);
  const sys::Rect focus = cb_->FocusRect();
  EXPECT_EQ(focus.left, 16);
  EXPECT_EQ(focus.top, 1);
  EXPECT_EQ(focus.bottom, 16);
  EXPECT_GT(focus.right, 17 + 40);  // the caption's width, 49 px in this face
  EXPECT_LT(focus.right, 97);
  EXPECT_FALSE(Dotted(focus.left, focus.top));
  sys::SetFocus(box_);
  Pump();
  EXPECT_TRUE(Dotted(focus.left, focus.top));
  EXPECT_TRUE(Dotted(focus.right - 1, focus.top));

  cb_->SetTextOnLeft(true);
  Pump();
  EXPECT_EQ(cb_->BoxRect(), sys::Rect::FromSize(84, 2, 13, 13));
  EXPECT_EQ(cb_->TextRect(), (sys::Rect{0, 0, 80, 17}));
  EXPECT_EQ(Pixel(box_, 84, 2), shadow);
  EXPECT_TRUE(Dotted(0, 1));  // the focus dots, now at the far left
  EXPECT_FALSE(Dotted(16, 1));
}

TEST_F(CheckBoxTest, ADisabledBoxIgnoresTheMouseAndSpaceAndGreysItsMark) {
  cb_->SetCheck(true);
  Press(box_, {5, 8});
  sys::EnableWindow(box_, false);
  Pump();
  EXPECT_FALSE(cb_->IsPushed());
  EXPECT_EQ(sys::GetCapture(), nullptr);
  Release(box_, {5, 8});
  Click(box_, {5, 8});
  Key(sys::VK_SPACE, U' ');
  EXPECT_TRUE(cb_->IsChecked());
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(Mark(), sys::GetSysColor(sys::COLOR_GRAYTEXT));
  EXPECT_EQ(Inside(), sys::GetSysColor(sys::COLOR_BTNFACE));
}

TEST_F(CheckBoxTest, ItsColoursAreLookedUpWhenDrawn) {
  cb_->SetColors(sys::ControlColor::System(sys::COLOR_BTNFACE),
                 sys::ControlColor::Fixed(sys::MakeRgb(255, 0, 0)));
  Pump();
  EXPECT_EQ(Pixel(box_, 95, 1), sys::GetSysColor(sys::COLOR_BTNFACE));
  sys::SetSysColors({{sys::COLOR_BTNFACE, sys::MakeRgb(0, 128, 128)}});
  Pump();
  EXPECT_EQ(Pixel(box_, 95, 1), sys::MakeRgb(0, 128, 128));
  bool red = false;
  for (int x = 17; x < 80 && !red; ++x)
    for (int y = 0; y < 17 && !red; ++y) red = Pixel(box_, x, y) == sys::MakeRgb(255, 0, 0);
  EXPECT_TRUE(red) << "the caption is not drawn in its fixed colour";
  sys::ResetSysColors();
}

TEST_F(CheckBoxTest, AClickThatDestroysTheBoxEndsItsPressCleanly) {
  onMessage_ = [this](sys::Message& m) {
    if (m.id == sys::WM_COMMAND && m.other == box_) {
      sys::DestroyWindow(box_);
      box_ = nullptr;
    }
  };
  Click(box_, {5, 8});
  EXPECT_EQ(box_, nullptr);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  Click(main_, {40, 40});
}

}  // namespace
}  // namespace kit_test
