// GroupSheets driven as a user would on the headless host: the start state, the tab sequence,
// page changes by the mouse and by Ctrl+Tab with the focus rule, the window's own check boxes
// staying in view over every page, and the check boxes' two states.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "SheetsFixture.h"
#include "SysColors.h"
#include "TextUtf8.h"

namespace sheets_test {
namespace {

std::vector<TCheckBox*> AllBoxes() {
  return {Form1->CheckBox1, Form1->CheckBox2,  Form1->CheckBox3,  Form1->CheckBox4,
          Form1->CheckBox5, Form1->CheckBox6,  Form1->CheckBox7,  Form1->CheckBox8,
          Form1->CheckBox9, Form1->CheckBox10, Form1->CheckBox11, Form1->CheckBox12};
}

TEST_F(GroupSheetsTest, StartsWithTheDescribedPagesBoxesAndFocus) {
  EXPECT_EQ(h_.Window().Caption(), "Чемпионат мира. Германия, 2006. 1/8 финала.");
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
  EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet5);
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet8);
  const std::map<TTabSheet*, bool> shown = {{Form1->TabSheet1, true},  {Form1->TabSheet2, false},
                                            {Form1->TabSheet3, false}, {Form1->TabSheet4, false},
                                            {Form1->TabSheet5, true},  {Form1->TabSheet6, false},
                                            {Form1->TabSheet7, false}, {Form1->TabSheet8, true}};
  for (const auto& [sheet, visible] : shown) {
    EXPECT_EQ(sheet->Showing(), visible) << sheet->Name();
    EXPECT_EQ(sheet->Handle()->IsShowing(), visible) << sheet->Name();
  }
  for (TCheckBox* box : AllBoxes()) {
    const bool checked = box == Form1->CheckBox4 || box == Form1->CheckBox5 ||
                         box == Form1->CheckBox6 || box == Form1->CheckBox1 ||
                         box == Form1->CheckBox9 || box == Form1->CheckBox10;
    EXPECT_EQ(box->Checked(), checked) << box->Name();
    EXPECT_EQ(box->State(), checked ? cbChecked : cbUnchecked) << box->Name();
  }
  EXPECT_EQ(Focused(), "PageControl1");
  EXPECT_EQ(Form1->PageControl1->Style(), tsTabs);
  EXPECT_EQ(Form1->PageControl2->Style(), tsButtons);
  EXPECT_EQ(Form1->PageControl3->Style(), tsFlatButtons);
}

TEST_F(GroupSheetsTest, ControlsSitWhereDescribedAndSheetsFillThePageArea2PxLower) {
  EXPECT_EQ(Form1->PageControl1->BoundsRect(), sys::Rect::FromSize(152, 16, 249, 153));
  EXPECT_EQ(Form1->CheckBox12->BoundsRect(), sys::Rect::FromSize(392, 336, 121, 17));
  EXPECT_EQ(Form1->CheckBox4->BoundsRect(), sys::Rect::FromSize(141, 80, 68, 17));
  for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3}) {
    const sys::Rect area = pages->DisplayRect();
    TTabSheet* sheet = pages->ActivePage();
    EXPECT_EQ(sheet->BoundsRect(), (sys::Rect{area.left, area.top + 2, area.right, area.bottom}))
        << pages->Name();
    EXPECT_EQ(sheet->Width(), 241) << pages->Name();
  }
  // The sheet of classic tabs starts 24 px down: Эквадор stands level with Польша and under
  // Коста-Рика, as the window was laid out.
  EXPECT_EQ(Form1->TabSheet1->BoundsRect(), sys::Rect::FromSize(4, 24, 241, 125));
  EXPECT_EQ(At(Form1->CheckBox4, 0, 0).y, At(Form1->CheckBox3, 0, 0).y);
  // The group boxes fit their sheets whole.
  for (TGroupBox* box : {Form1->GroupBox1, Form1->GroupBox2, Form1->GroupBox3}) {
    EXPECT_EQ(box->BoundsRect(), sys::Rect::FromSize(0, 0, 241, 121)) << box->Name();
    EXPECT_LE(box->Height(), box->Parent()->Height()) << box->Name();
  }
  // The labels take the size of their text in their own font.
  EXPECT_EQ(Form1->Label1->Width(), 93);
  EXPECT_EQ(Form1->Label2->Width(), 113);
  EXPECT_EQ(Form1->Label3->Width(), 138);
  EXPECT_EQ(Form1->Label1->FontRef().Handle().FaceFamily(), "Liberation Serif");
  EXPECT_FALSE(Form1->HorzScrollBarVisible());
  EXPECT_FALSE(Form1->VertScrollBarVisible());
}

TEST_F(GroupSheetsTest, TheTabCaptionsEndInTheirOwnAlphabetsLetters) {
  const std::vector<char32_t> lasts = {U'\u0410', U'\u0412', U'\u0421', U'D',
                                       U'E',      U'F',      U'G',      U'H'};
  std::vector<char32_t> shown;
  for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3}) {
    sys::TabControl& tabs = Tabs(pages);
    ASSERT_EQ(tabs.Count(), pages->PageCount());
    for (int i = 0; i < tabs.Count(); ++i) {
      const std::u32string text = sys::DecodeUtf8(tabs.ItemText(i));
      ASSERT_EQ(text.substr(0, 7), U"Группа ") << tabs.ItemText(i);
      for (char32_t c : text.substr(0, 6)) EXPECT_GE(c, U'\u0400');  // Cyrillic throughout
      shown.push_back(text.back());
      // No tab is found by a search for a caption ending in a Latin A, B or C.
      EXPECT_TRUE(text.back() != U'A' && text.back() != U'B' && text.back() != U'C');
    }
  }
  EXPECT_EQ(shown, lasts);
}

TEST_F(GroupSheetsTest, TabAndShiftTabFollowTheWindowsTabSequence) {
  const std::vector<std::string> sequence = {
      "CheckBox4",  "PageControl2", "CheckBox5", "CheckBox6", "PageControl3",
      "CheckBox1",  "CheckBox2",    "CheckBox3", "CheckBox9", "CheckBox10",
      "CheckBox11", "CheckBox12",   "CheckBox7", "CheckBox8", "PageControl1"};
  std::vector<std::string> forward;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    h_.Key(sys::VK_TAB);
    forward.push_back(Focused());
  }
  EXPECT_EQ(forward, sequence);
  std::vector<std::string> backward;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    h_.Key(sys::VK_TAB, 0, sys::kModShift);
    backward.push_back(Focused());
  }
  std::vector<std::string> reversed(sequence.rbegin() + 1, sequence.rend());
  reversed.push_back("PageControl1");
  EXPECT_EQ(backward, reversed);
}

TEST_F(GroupSheetsTest, ArrowsMoveAmongACheckBoxsSiblingsAndTurnThePagesOfAPageControl) {
  Form1->CheckBox5->SetFocus();
  h_.Key(sys::VK_RIGHT);
  EXPECT_EQ(Focused(), "CheckBox6");
  h_.Key(sys::VK_DOWN);
  EXPECT_EQ(Focused(), "CheckBox5");  // around the group box's two
  // The window's own: in their tab order, from the last round to the first page control, whose
  // tab row uses the arrows itself.
  Form1->CheckBox8->SetFocus();
  h_.Key(sys::VK_RIGHT);
  EXPECT_EQ(Focused(), "PageControl1");
  h_.Key(sys::VK_RIGHT);
  EXPECT_EQ(Focused(), "PageControl1");
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  Form1->CheckBox1->SetFocus();
  h_.Key(sys::VK_LEFT);
  EXPECT_EQ(Focused(), "PageControl3");
}

TEST_F(GroupSheetsTest, ControlsOnHiddenSheetsArePassedOverByTab) {
  ClickTab(Form1->PageControl1, 1);
  ClickTab(Form1->PageControl2, 1);
  EXPECT_EQ(Focused(), "PageControl1");
  h_.Key(sys::VK_TAB);
  EXPECT_EQ(Focused(), "PageControl2");
  h_.Key(sys::VK_TAB);
  EXPECT_EQ(Focused(), "PageControl3");
}

// A page change leaves the window's own check boxes in view, drawn with their states, and takes
// the shown sheet's controls away.
struct PageCase {
  int pageControl;  // 1 to 3
  int tab;
  std::vector<const char*> gone;
  std::vector<const char*> kept;
};

class PageChange : public GroupSheetsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageChange, HidesTheSheetsControlsAndKeepsTheWindowsCheckBoxes) {
  const PageCase& c = GetParam();
  TPageControl* pages[] = {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3};
  TPageControl* target = pages[c.pageControl - 1];
  std::map<std::string, bool> states;
  for (TCheckBox* box : AllBoxes()) states[box->Name()] = box->Checked();
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  // A pixel of each control that goes, drawn in the shadow colour: a check box's box corner, a
  // group box's frame.
  std::map<std::string, sys::Point> probes;
  for (const char* name : c.gone) {
    auto* control = dynamic_cast<TWinControl*>(Form1->FindComponent(name));
    probes[name] = dynamic_cast<TGroupBox*>(control) ? At(control, 0, 60) : At(control, 0, 2);
    EXPECT_TRUE(control->Showing()) << name;
    EXPECT_EQ(h_.Pixel(probes[name].x, probes[name].y), shadow) << name;
  }

  ClickTab(target, c.tab);
  EXPECT_EQ(target->ActivePage(), target->Pages(c.tab));
  for (const char* name : c.gone) {
    auto* control = dynamic_cast<TWinControl*>(Form1->FindComponent(name));
    EXPECT_FALSE(control->Showing()) << name;
    EXPECT_FALSE(control->Handle()->IsShowing()) << name;
    EXPECT_EQ(h_.Pixel(probes[name].x, probes[name].y), face) << name << " is still drawn";
  }
  for (const char* name : c.kept) {
    auto* box = dynamic_cast<TCheckBox*>(Form1->FindComponent(name));
    EXPECT_TRUE(box->Showing()) << name;
    EXPECT_EQ(BoxCorner(box), shadow) << name << " is not drawn over the page";
    EXPECT_EQ(box->Checked(), states[name]) << name;
    EXPECT_EQ(Mark(box), sys::GetSysColor(states[name] ? sys::COLOR_WINDOWTEXT : sys::COLOR_WINDOW))
        << name;
  }
  for (TCheckBox* box : AllBoxes()) EXPECT_EQ(box->Checked(), states[box->Name()]) << box->Name();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageChange,
    ::testing::Values(
        PageCase{1, 1, {"GroupBox1", "CheckBox4"}, {"CheckBox1", "CheckBox2", "CheckBox3"}},
        PageCase{1, 2, {"GroupBox1", "CheckBox4"}, {"CheckBox1", "CheckBox2", "CheckBox3"}},
        PageCase{1, 3, {"GroupBox1", "CheckBox4"}, {"CheckBox1", "CheckBox2", "CheckBox3"}},
        PageCase{2, 1, {"GroupBox2", "CheckBox5", "CheckBox6"}, {"CheckBox7", "CheckBox8"}},
        PageCase{3, 0, {"GroupBox3"}, {"CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12"}}),
    [](const auto& info) {
      return "PageControl" + std::to_string(info.param.pageControl) + "Tab" +
             std::to_string(info.param.tab);
    });

TEST_F(GroupSheetsTest, CheckedStatesSurvivePageChanges) {
  ClickBox(Form1->CheckBox3);  // Польша, of the window
  EXPECT_TRUE(Form1->CheckBox3->Checked());
  ClickBox(Form1->CheckBox4);  // Эквадор, on the first sheet
  EXPECT_FALSE(Form1->CheckBox4->Checked());
  for (int tab : {1, 2, 3, 0}) {
    ClickTab(Form1->PageControl1, tab);
    EXPECT_TRUE(Form1->CheckBox3->Checked()) << tab;
    EXPECT_FALSE(Form1->CheckBox4->Checked()) << tab;
  }
  EXPECT_EQ(Mark(Form1->CheckBox3), sys::GetSysColor(sys::COLOR_WINDOWTEXT));
  EXPECT_EQ(Mark(Form1->CheckBox4), sys::GetSysColor(sys::COLOR_WINDOW));
  EXPECT_TRUE(Form1->CheckBox4->Showing());
}

TEST_F(GroupSheetsTest, CtrlTabTurnsThePagesOfTheFocusedPageControlAndWraps) {
  TPageControl* pages = Form1->PageControl1;
  const std::vector<TTabSheet*> forward = {Form1->TabSheet2, Form1->TabSheet3, Form1->TabSheet4,
                                           Form1->TabSheet1};
  for (TTabSheet* sheet : forward) {
    CtrlTab();
    EXPECT_EQ(pages->ActivePage(), sheet);
    EXPECT_EQ(Tabs(pages).GetCurSel(), sheet->TabIndex());
    EXPECT_EQ(Focused(), "PageControl1");  // the focus stays on the page control
  }
  const std::vector<TTabSheet*> backward = {Form1->TabSheet4, Form1->TabSheet3, Form1->TabSheet2,
                                            Form1->TabSheet1};
  for (TTabSheet* sheet : backward) {
    CtrlTab(true);
    EXPECT_EQ(pages->ActivePage(), sheet);
  }
  // The other page controls turn only when they have the focus.
  EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet5);
  Form1->PageControl3->SetFocus();
  CtrlTab();
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet7);
  CtrlTab();
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet8);
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet1);
}

TEST_F(GroupSheetsTest, CtrlTabFromAControlOnTheSheetMovesTheFocusOntoTheNewSheet) {
  // From Эквадор the focus goes with its sheet's departure to the empty sheet shown.
  Form1->CheckBox4->SetFocus();
  CtrlTab();
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  EXPECT_EQ(Focused(), "TabSheet2");
  EXPECT_FALSE(Form1->CheckBox4->Showing());
  // From that sheet, on.
  CtrlTab();
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet3);
  EXPECT_EQ(Focused(), "TabSheet3");
  CtrlTab();
  CtrlTab();
  // Back on Группа А the focus goes to the sheet's first tab stop, past its group box.
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
  EXPECT_EQ(Focused(), "CheckBox4");

  // Италия lies in a group box on its sheet.
  Form1->CheckBox5->SetFocus();
  CtrlTab();
  EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet6);
  EXPECT_EQ(Focused(), "TabSheet6");
  CtrlTab(true);
  EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet5);
  EXPECT_EQ(Focused(), "CheckBox5");

  // A sheet without a tab stop: the focus goes to the first control that can take it.
  ClickTab(Form1->PageControl3, 0);
  Form1->TabSheet7->SetFocus();
  h_.Pump();
  ASSERT_EQ(Focused(), "TabSheet7");
  CtrlTab();
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet8);
  EXPECT_EQ(Focused(), "GroupBox3");
}

TEST_F(GroupSheetsTest, CtrlTabOnTheWindowsOwnCheckBoxesChangesNoPage) {
  for (TCheckBox* box : {Form1->CheckBox1, Form1->CheckBox7, Form1->CheckBox9}) {
    box->SetFocus();
    for (bool back : {false, true}) {
      CtrlTab(back);
      EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1) << box->Name();
      EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet5) << box->Name();
      EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet8) << box->Name();
      EXPECT_EQ(Focused(), box->Name());
    }
  }
}

TEST_F(GroupSheetsTest, ClickingAPageChangesWhereTheFocusWasOnlyWhenItWasOnTheSheetLeft) {
  // On the page control: classic tabs take the focus; the button styles leave it.
  Form1->CheckBox1->SetFocus();
  ClickTab(Form1->PageControl1, 2);
  EXPECT_EQ(Focused(), "PageControl1");
  ClickTab(Form1->PageControl3, 0);
  EXPECT_EQ(Focused(), "PageControl1");
  // From Гана, on the sheet that goes.
  Form1->CheckBox6->SetFocus();
  ClickTab(Form1->PageControl2, 1);
  EXPECT_EQ(Focused(), "TabSheet6");
}

TEST_F(GroupSheetsTest, TheTabControlsOwnKeysChangeThePageTheSameWay) {
  int changes = 0;
  Form1->PageControl1->OnChange = [&changes](TObject*) { ++changes; };
  const struct {
    int key;
    TTabSheet* shown;
  } steps[] = {{sys::VK_RIGHT, Form1->TabSheet2},
               {sys::VK_END, Form1->TabSheet4},
               {sys::VK_RIGHT, Form1->TabSheet4},
               {sys::VK_HOME, Form1->TabSheet1},
               {sys::VK_LEFT, Form1->TabSheet1}};
  for (const auto& s : steps) {
    h_.Key(s.key);
    EXPECT_EQ(Form1->PageControl1->ActivePage(), s.shown) << s.key;
    EXPECT_TRUE(s.shown->Showing());
    EXPECT_EQ(Focused(), "PageControl1");
  }
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(Form1->CheckBox4->Showing());
}

TEST_F(GroupSheetsTest, APageControlMayRefuseTheChange) {
  TPageControl* pages = Form1->PageControl1;
  int asked = 0, changed = 0;
  pages->OnChanging = [&asked](TObject*, bool& allow) {
    ++asked;
    allow = false;
  };
  pages->OnChange = [&changed](TObject*) { ++changed; };
  ClickTab(pages, 2);
  CtrlTab();
  h_.Key(sys::VK_RIGHT);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet1);
  EXPECT_EQ(Tabs(pages).GetCurSel(), 0);
  EXPECT_TRUE(Form1->CheckBox4->Showing());
  pages->OnChanging = nullptr;
  ClickTab(pages, 2);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet3);
}

TEST_F(GroupSheetsTest, ClicksAndSpaceToggleTheCheckBoxesWithoutAGreyState) {
  std::map<TObject*, int> clicks;
  for (TCheckBox* box : AllBoxes()) box->OnClick = [&clicks](TObject* s) { ++clicks[s]; };
  TCheckBox* germany = Form1->CheckBox1;
  for (bool expected : {false, true, false, true}) {
    ClickBox(germany);
    EXPECT_EQ(germany->Checked(), expected);
    EXPECT_EQ(germany->State(), expected ? cbChecked : cbUnchecked);
  }
  EXPECT_EQ(clicks[germany], 4);
  EXPECT_EQ(Focused(), "CheckBox1");  // a click gives the box the focus
  // Several can be checked at once: a group box makes nothing exclusive.
  ClickBox(Form1->CheckBox7);
  ClickBox(Form1->CheckBox8);
  EXPECT_TRUE(Form1->CheckBox5->Checked() && Form1->CheckBox6->Checked() &&
              Form1->CheckBox7->Checked() && Form1->CheckBox8->Checked());
  // Space on the focused box.
  Form1->CheckBox12->SetFocus();
  h_.Key(sys::VK_SPACE, U' ');
  EXPECT_TRUE(Form1->CheckBox12->Checked());
  h_.Key(sys::VK_SPACE, U' ');
  EXPECT_FALSE(Form1->CheckBox12->Checked());
  EXPECT_EQ(clicks[Form1->CheckBox12], 2);
  EXPECT_TRUE(h_.Host().MessageBoxes().empty());
}

TEST_F(GroupSheetsTest, TheWindowsCheckBoxesLieAboveThePageControls) {
  // Германия lies on the area of PageControl1's sheet: drawn there, and the mouse reaches it.
  TCheckBox* germany = Form1->CheckBox1;
  const sys::Point corner = At(germany, 0, 2);
  EXPECT_TRUE(
      Form1->TabSheet1->BoundsRect().Offset(At(Form1->PageControl1, 0, 0)).Contains(corner));
  EXPECT_EQ(BoxCorner(germany), sys::GetSysColor(sys::COLOR_BTNSHADOW));
  EXPECT_EQ(Mark(germany), sys::GetSysColor(sys::COLOR_WINDOWTEXT));
  const auto& siblings = Form1->Handle()->Children();
  const auto place = [&siblings](TWinControl* c) {
    return std::find(siblings.begin(), siblings.end(), c->Handle()) - siblings.begin();
  };
  for (TCheckBox* box : AllBoxes()) {
    if (box->Parent() != Form1) continue;
    for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3})
      EXPECT_GT(place(box), place(pages)) << box->Name() << " under " << pages->Name();
  }
  ClickBox(germany);
  EXPECT_FALSE(germany->Checked());
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
}

TEST_F(GroupSheetsTest, APageControlMadeAnewKeepsItsStateAndStaysUnderTheWindowsCheckBoxes) {
  ClickBox(Form1->CheckBox4);  // Эквадор unchecked, on the page control's first sheet
  TPageControl* pages = Form1->PageControl1;
  pages->DestroyHandle();
  EXPECT_FALSE(Form1->CheckBox4->HandleAllocated());
  pages->HandleNeeded();
  h_.Pump();
  const auto& siblings = Form1->Handle()->Children();
  const auto place = [&siblings](TWinControl* c) {
    return std::find(siblings.begin(), siblings.end(), c->Handle()) - siblings.begin();
  };
  EXPECT_LT(place(pages), place(Form1->PageControl2));
  EXPECT_LT(place(pages), place(Form1->CheckBox1));
  EXPECT_EQ(BoxCorner(Form1->CheckBox1), sys::GetSysColor(sys::COLOR_BTNSHADOW));
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet1);
  EXPECT_EQ(Tabs(pages).Count(), 4);
  EXPECT_FALSE(Form1->CheckBox4->Checked());
  EXPECT_EQ(BoxCorner(Form1->CheckBox4), sys::GetSysColor(sys::COLOR_BTNSHADOW));
  ClickTab(pages, 1);
  EXPECT_FALSE(Form1->CheckBox4->Showing());
  ClickBox(Form1->CheckBox1);
  EXPECT_FALSE(Form1->CheckBox1->Checked());
}

TEST_F(GroupSheetsTest, TheGroupBoxFrameIsEtchedFromHalfTheTextHeight) {
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  for (TGroupBox* box : {Form1->GroupBox1, Form1->GroupBox2, Form1->GroupBox3}) {
    SCOPED_TRACE(box->Name());
    const auto pixel = [&](int x, int y) {
      const sys::Point p = At(box, x, y);
      return h_.Pixel(p.x, p.y);
    };
    EXPECT_EQ(pixel(100, 4), face);
    EXPECT_EQ(pixel(100, 5), shadow);  // 13 div 2 - 1
    EXPECT_EQ(pixel(100, 6), hi);
    EXPECT_EQ(pixel(0, 60), shadow);
    EXPECT_EQ(pixel(1, 60), hi);
    EXPECT_EQ(pixel(239, 60), shadow);
    EXPECT_EQ(pixel(240, 60), hi);
    EXPECT_EQ(pixel(60, 119), shadow);
    EXPECT_EQ(pixel(60, 120), hi);
    EXPECT_EQ(pixel(12, 5), shadow);  // no caption breaks the top line
  }
}

TEST_F(GroupSheetsTest, TheThreeTabStylesLookAsTheirNamesSay) {
  const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);
  const sys::Rgb dark = sys::GetSysColor(sys::COLOR_3DDKSHADOW);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  const auto pixel = [this](TPageControl* pages, int x, int y) {
    const sys::Point p = At(pages, x, y);
    return h_.Pixel(p.x, p.y);
  };
  // A raised frame around the page area only for classic tabs.
  EXPECT_EQ(pixel(Form1->PageControl1, 0, 80), hi);
  EXPECT_EQ(pixel(Form1->PageControl1, 248, 80), dark);
  EXPECT_EQ(pixel(Form1->PageControl1, 120, 152), dark);
  for (TPageControl* pages : {Form1->PageControl2, Form1->PageControl3}) {
    EXPECT_EQ(pixel(pages, 0, 80), face) << pages->Name();
    EXPECT_EQ(pixel(pages, 248, 80), face) << pages->Name();
    EXPECT_EQ(pixel(pages, 120, 152), face) << pages->Name();
  }
  // Classic: the selected tab stands out above the others.
  sys::TabControl& classic = Tabs(Form1->PageControl1);
  const sys::Rect a = classic.ItemRect(0), b = classic.ItemRect(1);
  EXPECT_EQ(pixel(Form1->PageControl1, (a.left + a.right) / 2, 0), hi);
  EXPECT_EQ(pixel(Form1->PageControl1, (b.left + b.right) / 2, 0), face);
  // Buttons: the selected one pushed in, the other raised.
  sys::TabControl& buttons = Tabs(Form1->PageControl2);
  const sys::Rect e = buttons.ItemRect(0), f = buttons.ItemRect(1);
  EXPECT_EQ(pixel(Form1->PageControl2, e.left, e.top + 8), shadow);
  EXPECT_EQ(pixel(Form1->PageControl2, f.left, f.top + 8), hi);
  EXPECT_EQ(pixel(Form1->PageControl2, f.right - 1, f.top + 8), dark);
  // Flat buttons: the selected one (the second here) pushed in, the other flat, a separator
  // between them.
  sys::TabControl& flat = Tabs(Form1->PageControl3);
  const sys::Rect g = flat.ItemRect(0), hTab = flat.ItemRect(1);
  EXPECT_EQ(pixel(Form1->PageControl3, hTab.left, hTab.top + 8), shadow);
  EXPECT_EQ(pixel(Form1->PageControl3, g.left, g.top + 8), face);
  EXPECT_EQ(pixel(Form1->PageControl3, g.right + 1, g.top + 8), shadow);
  EXPECT_EQ(pixel(Form1->PageControl3, g.right + 2, g.top + 8), hi);
}

TEST_F(GroupSheetsTest, ClosingEndsTheProgramAsOneExitingWithCodeZero) {
  ClickTab(Form1->PageControl1, 3);
  h_.Host().CloseBox();
  h_.Pump();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(h_.Host().MessageBoxes().empty());
}

}  // namespace
}  // namespace sheets_test
