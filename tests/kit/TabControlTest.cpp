// The standard tab control: the row and display area of each style and how they grow with the
// font, selection by the mouse and the keys with the parent asked first and told after, the focus
// a press takes, what each style draws, and the scroller of a row too long for the control.
#include <string>
#include <vector>

#include "KitFixture.h"
#include "TabControl.h"

namespace kit_test {
namespace {

const char* const kCaptions[] = {"Группа А", "Группа В", "Группа С", "Группа D"};

class TabControlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    onMessage_ = [this](sys::Message& m) {
      if (m.id == sys::WM_COMMAND && m.code == sys::TCN_SELCHANGING && refuse_) m.result = 1;
    };
    Make(sys::TabStyle::Tabs, 249);
  }
  void Make(sys::TabStyle style, int width, int fontHeight = -11) {
    if (tabs_) sys::DestroyWindow(tabs_);
    sys::CreateParams tp;
    tp.parent = main_;
    tp.rect = sys::Rect::FromSize(10, 10, width, 153);
    tabs_ = sys::CreateTabControl(tp);
    sys::ShowWindow(tabs_, sys::SW_SHOW);
    tc_ = sys::TabControlOf(tabs_);
    ASSERT_NE(tc_, nullptr);
    tc_->SetStyle(style);
    tc_->SetFont(sys::CreateFont({"Tahoma", fontHeight, false, sys::DEFAULT_CHARSET}));
    for (const char* caption : kCaptions) tc_->InsertItem(-1, caption);
    tc_->SetCurSel(0);
    font_ = sys::CreateFont({"Tahoma", fontHeight, false, sys::DEFAULT_CHARSET});
    Pump();
    commands_.clear();
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Command& c : commands_)
      if (c.from == tabs_) codes.push_back(c.code);
    return codes;
  }
  sys::Point Middle(int index) const {
    const sys::Rect r = tc_->ItemRect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  sys::Rgb At(int x, int y) const { return Pixel(tabs_, x, y); }

  sys::HWND tabs_ = nullptr;
  sys::TabControl* tc_ = nullptr;
  std::shared_ptr<const sys::Font> font_;
  bool refuse_ = false;
};

using CodeList = std::vector<int>;

TEST_F(TabControlTest, TheRowAndTheDisplayAreaFollowTheStyleAndGrowWithTheFont) {
  // At the 8-point font (a 13 px cell) the measures are the classic control's; at a 16 px cell
  // those of the row are 16 / 13 of that, rounded, and the margins stay.
  const struct {
    sys::TabStyle style;
    int fontHeight;
    sys::Rect first;  // the first tab's slot, without its width
    int spacing;
    int padding;
    sys::Rect display;
  } cases[] = {
      {sys::TabStyle::Tabs, -11, {2, 2, 0, 20}, 0, 6, {4, 22, 316, 149}},
      {sys::TabStyle::Buttons, -11, {0, 0, 0, 23}, 3, 6, {4, 26, 316, 149}},
      {sys::TabStyle::FlatButtons, -11, {0, 0, 0, 23}, 3, 6, {4, 26, 316, 149}},
      {sys::TabStyle::Tabs, -14, {2, 2, 0, 25}, 0, 7, {4, 27, 316, 149}},
      {sys::TabStyle::Buttons, -14, {0, 0, 0, 28}, 4, 7, {4, 32, 316, 149}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " at " << c.fontHeight);
    Make(c.style, 320, c.fontHeight);
    EXPECT_EQ(tc_->DisplayRect(), c.display);
    const int width0 = font_->TextWidth(kCaptions[0]) + 2 * c.padding;
    EXPECT_EQ(tc_->ItemRect(0),
              (sys::Rect{c.first.left, c.first.top, c.first.left + width0, c.first.bottom}));
    const int width1 = font_->TextWidth(kCaptions[1]) + 2 * c.padding;
    const int left1 = c.first.left + width0 + c.spacing;
    EXPECT_EQ(tc_->ItemRect(1), (sys::Rect{left1, c.first.top, left1 + width1, c.first.bottom}));
    EXPECT_FALSE(tc_->HasScroller());
  }
}

TEST_F(TabControlTest, APressSelectsItsTabAskingTheParentFirstAndTellingItAfter) {
  Click(tabs_, Middle(2));
  EXPECT_EQ(tc_->GetCurSel(), 2);
  EXPECT_EQ(Codes(), (CodeList{sys::TCN_SELCHANGING, sys::TCN_SELCHANGE}));
  // The selected tab again, the page frame and the row beyond the last tab: nothing.
  commands_.clear();
  Wait(600);
  Click(tabs_, Middle(2));
  Click(tabs_, {120, 80});
  Click(tabs_, {240, 10});
  EXPECT_EQ(tc_->GetCurSel(), 2);
  EXPECT_EQ(Codes(), CodeList{});
  // A parent that refuses keeps the selection.
  refuse_ = true;
  Click(tabs_, Middle(0));
  EXPECT_EQ(tc_->GetCurSel(), 2);
  EXPECT_EQ(Codes(), CodeList{sys::TCN_SELCHANGING});
  refuse_ = false;
  EXPECT_EQ(sys::GetCapture(), nullptr);
}

TEST_F(TabControlTest, APressSelectsAsItComesDownAndAReleaseElsewhereChangesNothing) {
  Press(tabs_, Middle(1));
  EXPECT_EQ(tc_->GetCurSel(), 1);
  EXPECT_EQ(sys::GetCapture(), tabs_);
  MoveTo(tabs_, Middle(3));
  Release(tabs_, Middle(3));
  EXPECT_EQ(tc_->GetCurSel(), 1);
  EXPECT_EQ(sys::GetCapture(), nullptr);
}

TEST_F(TabControlTest, ClassicTabsTakeTheFocusOnAPressButtonsOnlyWhenAsked) {
  const struct {
    sys::TabStyle style;
    bool askFocus;
    bool focused;
  } cases[] = {{sys::TabStyle::Tabs, false, true},
               {sys::TabStyle::Buttons, false, false},
               {sys::TabStyle::FlatButtons, false, false},
               {sys::TabStyle::Buttons, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Make(c.style, 249);
    tc_->SetFocusOnButtonDown(c.askFocus);
    sys::SetFocus(main_);
    Click(tabs_, Middle(1));
    Wait(600);
    EXPECT_EQ(tc_->GetCurSel(), 1);
    EXPECT_EQ(sys::GetFocus() == tabs_, c.focused);
  }
}

TEST_F(TabControlTest, ArrowsHomeAndEndMoveTheSelectionWithoutWrapping) {
  sys::Message code;
  code.id = sys::WM_GETDLGCODE;
  EXPECT_EQ(sys::SendMessageA(tabs_, code), sys::DLGC_WANTARROWS);
  sys::SetFocus(tabs_);
  Pump();
  // The page keys move no tab.
  const struct {
    int key;
    int selected;
  } steps[] = {{sys::VK_RIGHT, 1}, {sys::VK_DOWN, 2}, {sys::VK_END, 3},  {sys::VK_RIGHT, 3},
               {sys::VK_NEXT, 3},  {sys::VK_UP, 2},   {sys::VK_LEFT, 1}, {sys::VK_PRIOR, 1},
               {sys::VK_HOME, 0},  {sys::VK_UP, 0},   {sys::VK_LEFT, 0}};
  int changes = 0, last = 0;
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(tc_->GetCurSel(), s.selected) << s.key;
    changes += s.selected != last;
    last = s.selected;
  }
  int told = 0;
  for (int c : Codes()) told += c == sys::TCN_SELCHANGE;
  EXPECT_EQ(told, changes);
  // Setting the selection through the interface tells nobody.
  commands_.clear();
  EXPECT_TRUE(tc_->SetCurSel(3));
  EXPECT_FALSE(tc_->SetCurSel(4));
  EXPECT_EQ(tc_->GetCurSel(), 3);
  EXPECT_EQ(Codes(), CodeList{});
}

TEST_F(TabControlTest, OnlyClassicTabsFrameTheDisplayArea) {
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb dark = sys::GetSysColor(sys::COLOR_3DDKSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  for (const sys::TabStyle style :
       {sys::TabStyle::Tabs, sys::TabStyle::Buttons, sys::TabStyle::FlatButtons}) {
    SCOPED_TRACE(static_cast<int>(style));
    Make(style, 249);
    const bool framed = style == sys::TabStyle::Tabs;
    EXPECT_EQ(At(0, 80), framed ? hi : face);       // the frame's left edge
    EXPECT_EQ(At(248, 80), framed ? dark : face);   // its right edge
    EXPECT_EQ(At(120, 152), framed ? dark : face);  // its bottom edge
    EXPECT_EQ(At(246, 20), framed ? hi : face);     // its top edge, past the tabs
  }
}

TEST_F(TabControlTest, EachStyleDrawsTheSelectedTabItsOwnWay) {
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  // Classic: the selected tab stands 2 px higher and covers the frame's top line below it.
  sys::Rect s = tc_->ItemRect(0), u = tc_->ItemRect(1);
  const int mid0 = (s.left + s.right) / 2, mid1 = (u.left + u.right) / 2;
  EXPECT_EQ(At(mid0, 0), hi);
  EXPECT_EQ(At(mid1, 0), face);
  EXPECT_EQ(At(mid1, 2), hi);
  EXPECT_EQ(At(mid0, 20), face);
  EXPECT_EQ(At(mid1, 20), hi);
  // Buttons: the selected one pushed in, the others raised.
  Make(sys::TabStyle::Buttons, 249);
  s = tc_->ItemRect(0);
  u = tc_->ItemRect(1);
  EXPECT_EQ(At(s.left, s.top + 5), shadow);
  EXPECT_EQ(At(u.left, u.top + 5), hi);
  EXPECT_EQ(At(u.right - 1, u.top + 5), sys::GetSysColor(sys::COLOR_3DDKSHADOW));
  // Flat buttons: the others flat on the face, a separator after every one but the last.
  Make(sys::TabStyle::FlatButtons, 249);
  s = tc_->ItemRect(0);
  u = tc_->ItemRect(1);
  EXPECT_EQ(At(s.left, s.top + 5), shadow);
  EXPECT_EQ(At(u.left, u.top + 5), face);
  EXPECT_EQ(At(u.right - 1, u.top + 5), face);
  EXPECT_EQ(At(u.right + 1, u.top + 5), shadow);
  EXPECT_EQ(At(u.right + 2, u.top + 5), hi);
  const sys::Rect last = tc_->ItemRect(3);
  EXPECT_EQ(At(last.right + 1, last.top + 5), face);
}

TEST_F(TabControlTest, TheFocusDotsMarkTheSelectedTabWhileTheControlHasTheFocus) {
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  const auto dots = [this, face] {
    int n = 0;
    const sys::Rect s = tc_->ItemRect(0);
    for (int y = 0; y < s.bottom; ++y) n += At(s.left + 1, y) == (face ^ 0xFFFFFFu);
    return n;
  };
  EXPECT_EQ(dots(), 0);
  sys::SetFocus(tabs_);
  Pump();
  EXPECT_GT(dots(), 4);
  sys::SetFocus(main_);
  Pump();
  EXPECT_EQ(dots(), 0);
}

TEST_F(TabControlTest, TabsThatDoNotFitScrollWithTheArrowsAndKeepTheSelectionInView) {
  Make(sys::TabStyle::Tabs, 130);
  ASSERT_TRUE(tc_->HasScroller());
  const sys::Rect back = tc_->ScrollerRect(false), forward = tc_->ScrollerRect(true);
  EXPECT_EQ(forward.right, 130);
  EXPECT_EQ(back.right, forward.left);
  EXPECT_EQ(tc_->FirstVisible(), 0);
  // A tab partly under the scroller cannot be pressed there.
  EXPECT_EQ(tc_->HitTest({back.left + 1, back.top + 4}), -1);

  const sys::Point on{forward.left + 8, forward.top + 8};
  Click(tabs_, on);
  EXPECT_EQ(tc_->FirstVisible(), 1);
  EXPECT_TRUE(tc_->ItemRect(0).IsEmpty());
  EXPECT_EQ(tc_->ItemRect(1).left, 2);
  EXPECT_EQ(Codes(), CodeList{});  // scrolling selects nothing
  // Held, it goes on after the delay until the last tab is wholly in view.
  Press(tabs_, on);
  Wait(2000);
  Release(tabs_, on);
  EXPECT_EQ(tc_->FirstVisible(), 3);
  EXPECT_LE(tc_->ItemRect(3).right, back.left);
  Click(tabs_, {back.left + 8, back.top + 8});
  EXPECT_EQ(tc_->FirstVisible(), 2);

  // The keys bring the selection into view.
  tc_->SetCurSel(2);
  sys::SetFocus(tabs_);
  Key(sys::VK_HOME);
  EXPECT_EQ(tc_->FirstVisible(), 0);
  Key(sys::VK_END);
  EXPECT_EQ(tc_->GetCurSel(), 3);
  EXPECT_FALSE(tc_->ItemRect(3).IsEmpty());
  EXPECT_LE(tc_->ItemRect(3).right, back.left);

  // Room for every tab: the scroller goes and the row starts at the first tab again.
  sys::MoveWindow(tabs_, 10, 10, 300, 153);
  Pump();
  EXPECT_FALSE(tc_->HasScroller());
  EXPECT_EQ(tc_->FirstVisible(), 0);
  EXPECT_EQ(tc_->ItemRect(0).left, 2);
}

TEST_F(TabControlTest, ASelectedClassicTabIsScrolledWhollyIntoViewAsItStandsOut) {
  // The second tab's slot ends where the scroller begins: a button there is in view, a classic
  // tab, 2 px wider each side when selected, is not.
  const struct {
    sys::TabStyle style;
    int width;
    int first;
  } cases[] = {{sys::TabStyle::Tabs, 150, 1}, {sys::TabStyle::Buttons, 151, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Make(c.style, c.width);
    ASSERT_TRUE(tc_->HasScroller());
    tc_->SetCurSel(1);
    EXPECT_EQ(tc_->FirstVisible(), c.first);
    const sys::Rect slot = tc_->ItemRect(1);
    EXPECT_LE(sys::TabArea(slot, {c.style, true}).right, tc_->ScrollerRect(false).left);
  }
}

TEST_F(TabControlTest, AParentThatDestroysTheControlWhenToldIsLeftAlone) {
  onMessage_ = [this](sys::Message& m) {
    if (m.id == sys::WM_COMMAND && m.code == sys::TCN_SELCHANGE && tabs_) {
      sys::DestroyWindow(tabs_);
      tabs_ = nullptr;
    }
  };
  // In the main window's coordinates: the control is gone before the release.
  const sys::Point p = Middle(2) + tabs_->WindowRect().TopLeft();
  Press(main_, p);
  Release(main_, p);
  EXPECT_EQ(tabs_, nullptr);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  Click(main_, {300, 200});
}

}  // namespace
}  // namespace kit_test
