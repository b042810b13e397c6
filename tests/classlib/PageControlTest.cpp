// Page controls beyond what GroupSheets shows: sheets without a tab, a page control on a sheet of
// another, accelerators in tab captions, a page control with no active page, and sheets that
// come and go while the window runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComCtrls.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "StdCtrls.h"
#include "TabControl.h"

namespace {

// Its class name is the one the description below gives for the form.
class TPagesForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TPagesForm"; }
};

// The tests depend on this layout. Outer has three sheets but two tabs, so Third is page 2 and tab
// 1. Inner sits on Outer's first sheet, which gives nested page controls for the keys to choose
// between. Plain names no ActivePage, so it starts with no page chosen. The captions' & letters
// are the accelerators pressed below.
constexpr const char* kDescription = R"(Form1: TPagesForm {
  Width = 420
  Height = 300
  Outer: TPageControl {
    Left = 8; Top = 8; Width = 380; Height = 200
    ActivePage = First
    TabOrder = 0
    First: TTabSheet {
      Caption = "&Первая"
      Inner: TPageControl {
        Left = 8; Top = 8; Width = 240; Height = 120
        ActivePage = InnerA
        InnerA: TTabSheet {
          Caption = "Внутри"
          Box: TCheckBox { Left = 8; Top = 8; Width = 97; Height = 17; Caption = "&Флажок" }
        }
        InnerB: TTabSheet { Caption = "Снаружи" }
      }
    }
    Hidden: TTabSheet { Caption = "Скрытая"; TabVisible = False }
    Third: TTabSheet { Caption = "&Третья" }
  }
  Plain: TPageControl {
    Left = 8; Top = 212; Width = 200; Height = 60
    TabOrder = 1
    P1: TTabSheet { Caption = "1" }
    P2: TTabSheet { Caption = "2" }
  }
})";

// Starts the program with a form read from the description and gives the tests short ways to reach
// its controls by name. The helpers use what they find without checking for null, so a name must
// exist in the description and have the class asked for.
class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form reader has to be set before CreateForm, since the form gets its controls through
    // it. A failed start is fatal, so no test body runs without a form.
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "pages.form"), "pages.form");
      };
      Application->CreateForm(form_);
    }));
    // A message box shown during the start becomes a test failure carrying its text.
    for (const auto& box : h_.Host().MessageBoxes()) ADD_FAILURE() << box.text;
    h_.Show();
  }
  template <typename T = TWinControl>
  T* Get(const char* name) {
    // An unknown name and a component of another class both give null. Controls at any depth, such
    // as Box, are looked up through the form.
    return dynamic_cast<T*>(form_->FindComponent(name));
  }
  TPageControl* Pages(const char* name) { return Get<TPageControl>(name); }
  TTabSheet* Sheet(const char* name) { return Get<TTabSheet>(name); }
  // Reaches the tab control behind the page control's window, so tests can compare the row of tabs
  // with the sheets.
  sys::TabControl& Tabs(const char* name) { return *sys::TabControlOf(Pages(name)->Handle()); }
  std::vector<std::string> TabTexts(const char* name) {
    std::vector<std::string> texts;
    for (int i = 0; i < Tabs(name).Count(); ++i) texts.push_back(Tabs(name).ItemText(i));
    return texts;
  }
  std::string Active(const char* name) {
    TTabSheet* page = Pages(name)->ActivePage();
    return page ? page->Name() : "none";
  }
  static std::string Focused() {
    TWinControl* c = TWinControl::FromHandle(sys::GetFocus());
    return c ? c->Name() : "none";
  }
  void CtrlTab(bool back = false) {
    h_.Key(sys::VK_TAB, 0, sys::kModCtrl | (back ? sys::kModShift : 0u));
  }
  // The tab is an index into the tabs present, not a page index: while Hidden has no tab, tab 1 of
  // Outer is Third.
  void ClickTab(const char* pages, int tab) {
    const sys::Rect r = Tabs(pages).ItemRect(tab);
    // The tab's rectangle is relative to the page control, so its centre is shifted by the
    // control's origin on the surface before the click.
    h_.Click(Pages(pages)->Handle()->ClientOriginOnSurface() +
             sys::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    h_.Advance(600);
  }

  testing_support::ProgramHarness h_;
  // Filled in by CreateForm and only borrowed here; the fixture does not delete it.
  TPagesForm* form_ = nullptr;
};

TEST_F(PageControlTest, OnlySheetsWithAVisibleTabHaveOneAndTheKeysPassTheOthersOver) {
  EXPECT_EQ(TabTexts("Outer"), (std::vector<std::string>{"&Первая", "&Третья"}));
  EXPECT_EQ(Sheet("Hidden")->PageIndex(), 1);
  EXPECT_EQ(Sheet("Hidden")->TabIndex(), -1);
  EXPECT_EQ(Sheet("Third")->TabIndex(), 1);
  ClickTab("Outer", 1);
  EXPECT_EQ(Active("Outer"), "Third");
  Pages("Outer")->SetFocus();
  // Going forward from the last tab wraps round to First; going back from First then wraps to
  // Third, passing Hidden both times.
  CtrlTab();
  EXPECT_EQ(Active("Outer"), "First");
  CtrlTab(true);
  EXPECT_EQ(Active("Outer"), "Third");
  EXPECT_FALSE(Sheet("Hidden")->Showing());
  // A tab that appears takes its sheet's place in the row; the selection stays on its sheet.
  Sheet("Hidden")->SetTabVisible(true);
  EXPECT_EQ(TabTexts("Outer"), (std::vector<std::string>{"&Первая", "Скрытая", "&Третья"}));
  // The new tab goes in before Third, so the same selected sheet moves from index 1 to 2.
  EXPECT_EQ(Tabs("Outer").GetCurSel(), 2);
  Sheet("Hidden")->SetCaption("Видна");
  EXPECT_EQ(Tabs("Outer").ItemText(1), "Видна");
  CtrlTab(true);
  EXPECT_EQ(Active("Outer"), "Hidden");
}

TEST_F(PageControlTest, CtrlTabTurnsTheInnermostPageControlHoldingTheFocus) {
  Get("Box")->SetFocus();
  CtrlTab();
  EXPECT_EQ(Active("Inner"), "InnerB");
  EXPECT_EQ(Active("Outer"), "First");
  // InnerB has no control on it, so the sheet itself takes the focus.
  EXPECT_EQ(Focused(), "InnerB");
  Pages("Inner")->SetFocus();
  CtrlTab();
  EXPECT_EQ(Active("Inner"), "InnerA");
  EXPECT_EQ(Active("Outer"), "First");
  // With the focus on Outer itself, outside Inner, the same keys turn the outer pages and leave
  // Inner's page alone.
  Pages("Outer")->SetFocus();
  CtrlTab();
  EXPECT_EQ(Active("Outer"), "Third");
  EXPECT_EQ(Active("Inner"), "InnerA");
}

TEST_F(PageControlTest, ATabsAcceleratorSelectsItsPageAndACheckBoxsTogglesIt) {
  int changes = 0;
  Pages("Outer")->OnChange = [&changes](TObject*) { ++changes; };
  // The captions hold the letter т and not E, so it is the typed character that matches the
  // accelerator.
  h_.Key('E', U'т', sys::kModAlt);
  EXPECT_EQ(Active("Outer"), "Third");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Focused(), "Outer");  // the accelerator leaves the focus where it was
  h_.Key('G', U'п');              // the tab control takes no characters: offered as well
  EXPECT_EQ(Active("Outer"), "First");
  EXPECT_EQ(changes, 2);
  auto* box = Get<TCheckBox>("Box");
  ASSERT_FALSE(box->Checked());
  h_.Key('A', U'ф', sys::kModAlt);
  EXPECT_EQ(Focused(), "Box");
  EXPECT_TRUE(box->Checked());
  // Hidden with its sheet, the box answers no more.
  ClickTab("Outer", 1);
  h_.Key('A', U'ф', sys::kModAlt);
  // A second toggle would have cleared the box, so a still checked box shows that the key was not
  // taken.
  EXPECT_TRUE(box->Checked());
}

TEST_F(PageControlTest, SettingThePageFromCodeFiresNothingAndTakesTheFocusAlong) {
  int changes = 0, asked = 0;
  TPageControl* outer = Pages("Outer");
  outer->OnChange = [&changes](TObject*) { ++changes; };
  outer->OnChanging = [&asked](TObject*, bool&) { ++asked; };
  Get("Box")->SetFocus();
  // InnerB belongs to Inner, so Outer ignores the request and keeps its page.
  outer->SetActivePage(Sheet("InnerB"));  // not one of its sheets
  EXPECT_EQ(Active("Outer"), "First");
  outer->SetActivePage(Sheet("Third"));
  EXPECT_EQ(Active("Outer"), "Third");
  EXPECT_EQ(Tabs("Outer").GetCurSel(), 1);
  // Box is hidden along with First, so the focus cannot stay there and moves to the new sheet.
  EXPECT_EQ(Focused(), "Third");
  EXPECT_FALSE(Get("Box")->Showing());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(asked, 0);
}

TEST_F(PageControlTest, WithoutAnActivePageNoSheetIsShownUntilOneIsChosen) {
  EXPECT_EQ(Active("Plain"), "none");
  EXPECT_EQ(Tabs("Plain").GetCurSel(), -1);
  EXPECT_FALSE(Sheet("P1")->Showing());
  EXPECT_FALSE(Sheet("P2")->Showing());
  Pages("Plain")->SetFocus();
  // From no selection, -1, a forward step lands on the first page.
  CtrlTab();
  EXPECT_EQ(Active("Plain"), "P1");
  EXPECT_EQ(Tabs("Plain").GetCurSel(), 0);
  EXPECT_TRUE(Sheet("P1")->Showing());
}

TEST_F(PageControlTest, TheActiveSheetTakenAwayLeavesTheNextOneShown) {
  ClickTab("Outer", 1);
  ASSERT_EQ(Active("Outer"), "Third");
  // Taking the parent away does not destroy the sheet: the form still finds it by name below.
  // Third was the last page, so the next one is found by wrapping round to First.
  Sheet("Third")->SetParent(nullptr);
  EXPECT_EQ(Active("Outer"), "First");
  EXPECT_TRUE(Sheet("First")->Showing());
  EXPECT_EQ(TabTexts("Outer"), std::vector<std::string>{"&Первая"});
  EXPECT_EQ(Tabs("Outer").GetCurSel(), 0);
  // Given to another page control, it becomes its last page.
  Sheet("Third")->SetParent(Pages("Plain"));
  EXPECT_EQ(Sheet("Third")->PageControl(), Pages("Plain"));
  EXPECT_EQ(TabTexts("Plain"), (std::vector<std::string>{"1", "2", "&Третья"}));
  // Joining Plain adds a tab but does not choose the sheet, so it stays hidden.
  EXPECT_FALSE(Sheet("Third")->Showing());
}

}  // namespace
