// The standard controls as window classes: each window's typed interface only for its own class,
// and the push button's press, Space key, default frame and click notification.
#include "ControlFont.h"
#include "KitFixture.h"
#include "ListBox.h"
#include "PushButton.h"

namespace kit_test {
namespace {

// Each test starts with the focus on other_, so the button is first seen raised and unfocused and
// any focus it later holds was gained in the test itself. The commands that Clicks() counts arrive
// in commands_, and Pump() has to run before a pixel or a notification is read.
class PushButtonTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sys::CreateParams bp;
    bp.parent = main_;
    bp.rect = sys::Rect::FromSize(kAt.x, kAt.y, 75, 23);
    bp.text = "&Close";
    button_ = sys::CreatePushButton(bp);
    sys::ShowWindow(button_, sys::SW_SHOW);
    pb_ = sys::PushButtonOf(button_);
    ASSERT_NE(pb_, nullptr);
    pb_->SetFont(sys::CreateFont(sys::DialogFontSpec()));
    sys::CreateParams op;
    op.parent = main_;
    op.rect = {200, 100, 260, 130};
    other_ = sys::CreateWindowEx(op);  // a plain window that can hold the focus
    sys::ShowWindow(other_, sys::SW_SHOW);
    sys::SetFocus(other_);
    Pump();
  }
  // Each comparison adds 0 or 1, and only a BN_CLICKED from this button matches. No test here
  // clears commands_, so the count is a running total: the mouse test sees 0, 1, 1 and then 3.
  int Clicks() const {
    int n = 0;
    for (const Command& c : commands_) n += c == Command{button_, sys::BN_CLICKED};
    return n;
  }
  // The button's left edge halfway down: what its frames show there, from the outside in.
  std::vector<sys::Rgb> LeftEdge() const {
    // Row 11 is the middle of the 23 px height (0 to 22), clear of the corners where the
    // horizontal edges meet the vertical ones.
    return {Pixel(button_, 0, 11), Pixel(button_, 1, 11), Pixel(button_, 2, 11)};
  }

  static constexpr sys::Point kAt{20, 30};
  sys::HWND button_ = nullptr;
  sys::HWND other_ = nullptr;
  sys::PushButton* pb_ = nullptr;
};

TEST_F(PushButtonTest, TheInterfaceComesOnlyFromAWindowOfItsOwnClass) {
  sys::CreateParams lp;
  lp.parent = main_;
  lp.rect = {120, 30, 180, 90};
  sys::HWND list = sys::CreateListBox(lp);
  EXPECT_NE(sys::ListBoxOf(list), nullptr);
  EXPECT_EQ(sys::ListBoxOf(button_), nullptr);
  EXPECT_EQ(sys::PushButtonOf(list), nullptr);
  EXPECT_EQ(sys::PushButtonOf(main_), nullptr);
  EXPECT_EQ(sys::ListBoxOf(main_), nullptr);
  EXPECT_EQ(sys::PushButtonOf(nullptr), nullptr);
  EXPECT_EQ(pb_->Handle(), button_);
  EXPECT_TRUE(button_->Style() & sys::WS_TABSTOP);
  sys::Message code;
  code.id = sys::WM_GETDLGCODE;
  EXPECT_EQ(sys::SendMessageA(button_, code), sys::DLGC_BUTTON | sys::DLGC_UNDEFPUSHBUTTON);
  // Being the default changes only the second flag of the answer; DLGC_BUTTON stays.
  pb_->SetDefault(true);
  EXPECT_EQ(sys::SendMessageA(button_, code), sys::DLGC_BUTTON | sys::DLGC_DEFPUSHBUTTON);
}

TEST_F(PushButtonTest, TheMouseTakesTheFocusPushesWhileOverAndClicksOnReleaseOverIt) {
  using sys::GetSysColor;
  const sys::Rgb frame = GetSysColor(sys::COLOR_WINDOWFRAME),
                 hi = GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = GetSysColor(sys::COLOR_BTNSHADOW), face = GetSysColor(sys::COLOR_BTNFACE);
  // Raised and unfocused: highlight, light, then the face. With the focus, the window frame colour
  // takes column 0 and the raised edge moves in by one, as the check after the pointer leaves
  // shows.
  EXPECT_EQ(LeftEdge(), (std::vector<sys::Rgb>{hi, GetSysColor(sys::COLOR_3DLIGHT), face}));
  Press(button_, {30, 10});
  EXPECT_EQ(sys::GetFocus(), button_);
  EXPECT_TRUE(pb_->IsPushed());
  EXPECT_EQ(LeftEdge(), (std::vector<sys::Rgb>{frame, shadow, face})) << "focused and pushed: flat";
  // x = 90 is past the 75 px width. The button comes up but the press is still under way, so
  // coming back pushes it again without a new press.
  MoveTo(button_, {90, 10});
  EXPECT_FALSE(pb_->IsPushed());
  EXPECT_EQ(LeftEdge(), (std::vector<sys::Rgb>{frame, hi, GetSysColor(sys::COLOR_3DLIGHT)}));
  // The last pixel inside a 75 x 23 button, so this checks the far corner of the hit area as well
  // as the return.
  MoveTo(button_, {74, 22});
  EXPECT_TRUE(pb_->IsPushed());
  EXPECT_EQ(Clicks(), 0);
  Release(button_, {74, 22});
  EXPECT_FALSE(pb_->IsPushed());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  // Released off it: no click. A double click is two clicks.
  Press(button_, {30, 10});
  Release(button_, {30, -3});
  EXPECT_EQ(Clicks(), 1);
  // Keeps the abandoned press above from pairing with the next click as a double click; only the
  // two clicks that follow may pair.
  Wait(1000);
  Click(button_, {30, 10});
  Click(button_, {30, 10});
  // One click from before plus two: the second press of a double click must count like any other.
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(PushButtonTest, SpacePushesWhileHeldAndClicksWhenLetGo) {
  sys::SetFocus(button_);
  Pump();
  KeyDown(sys::VK_SPACE, U' ');
  EXPECT_TRUE(pb_->IsPushed());
  // Column 1 and not 0, because the focused button has the window frame colour outermost and its
  // pushed shadow just inside.
  EXPECT_EQ(LeftEdge()[1], sys::GetSysColor(sys::COLOR_BTNSHADOW));
  host_->KeyDown(sys::VK_SPACE, U' ');  // the key's own repeat changes nothing
  Pump();
  EXPECT_EQ(Clicks(), 0);
  KeyUp(sys::VK_SPACE);
  EXPECT_FALSE(pb_->IsPushed());
  EXPECT_EQ(Clicks(), 1);
  // The focus leaving while Space is down: no click when it comes up.
  KeyDown(sys::VK_SPACE, U' ');
  // The loss of the focus must end the push by itself, as the later key release no longer finds
  // the button focused.
  sys::SetFocus(other_);
  Pump();
  EXPECT_FALSE(pb_->IsPushed());
  KeyUp(sys::VK_SPACE);
  EXPECT_EQ(Clicks(), 1);
  // Other keys do nothing.
  sys::SetFocus(button_);
  Key(sys::VK_RETURN, U'\r');
  Key('C', U'c');
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(PushButtonTest, TheDefaultButtonCarriesTheBlackFrameWithoutTheFocus) {
  const sys::Rgb frame = sys::GetSysColor(sys::COLOR_WINDOWFRAME);
  EXPECT_NE(LeftEdge()[0], frame);
  pb_->SetDefault(true);
  Pump();
  EXPECT_EQ(LeftEdge()[0], frame);
  EXPECT_NE(sys::GetFocus(), button_);
  // No focus dots without the focus.
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  EXPECT_EQ(Pixel(button_, 4, 4), face);
  sys::SetFocus(button_);
  Pump();
  // The XOR flips all 24 colour bits, so the expected dot is the inverse of the face it lies on,
  // whatever the system colour is.
  EXPECT_EQ(Pixel(button_, 4, 4), face ^ 0xFFFFFFu);
}

TEST_F(PushButtonTest, ADisabledButtonIgnoresTheMouseAndSpaceAndDropsAPressUnderWay) {
  Press(button_, {30, 10});
  // Disabled with the button held down: both the pushed look and the capture must go at once,
  // without waiting for the release.
  sys::EnableWindow(button_, false);
  Pump();
  EXPECT_FALSE(pb_->IsPushed());
  EXPECT_EQ(sys::GetCapture(), nullptr);
  Release(button_, {30, 10});
  Click(button_, {30, 10});
  Key(sys::VK_SPACE, U' ');
  EXPECT_EQ(Clicks(), 0);
  // The first press had given the button the focus, so this also checks that it did not keep it
  // once disabled.
  EXPECT_NE(sys::GetFocus(), button_);
  // Its caption is etched: no black left in it.
  for (int y = 5; y < 18; ++y)
    for (int x = 5; x < 70; ++x) EXPECT_NE(Pixel(button_, x, y), 0u) << x << ", " << y;
}

TEST_F(PushButtonTest, AClickThatDestroysTheButtonEndsItsPressCleanly) {
  // The button is destroyed inside its own click notification, while its release handling is still
  // running. Clearing button_ lets the test see that it happened, and nothing after this goes
  // through pb_.
  onMessage_ = [this](sys::Message& m) {
    if (m.id == sys::WM_COMMAND && m.other == button_) {
      sys::DestroyWindow(button_);
      button_ = nullptr;
    }
  };
  Press(button_, {30, 10});
  Release(button_, {30, 10});
  EXPECT_EQ(button_, nullptr);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  // The button covered x 20 to 95 and y 30 to 53 of the main window, so these clicks land where it
  // stood and must find no trace of it.
  Click(main_, {40, 40});
  Click(main_, {40, 40});
}

}  // namespace
}  // namespace kit_test
