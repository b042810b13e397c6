// GroupSheets as an assistive technology reads and works it: three page tab lists whose tabs hold
// their sheets' controls, and the window's own check boxes; a page selected through the
// interface goes through the page control's own steps (OnChanging may refuse), and a check box
// toggles, with what the listener hears.
#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "RecordingEvents.h"
#include "SheetsFixture.h"

namespace sheets_test {
namespace {

using sys::access::Accessible;
using testing_support::RecordingEvents;

class AccessibleSheets : public GroupSheetsTest {
 protected:
  static Accessible* Of(TControl* c) { return c->AccessibleObject(); }
  static bool Showing(TControl* c) { return Of(c)->AccessibleStates() & sys::access::kShowing; }
};

TEST_F(AccessibleSheets, TheTreeHoldsEachSheetsControlsUnderItsTab) {
  EXPECT_EQ(
      testing_support::TopLevelTreesText(),
      R"(frame "Чемпионат мира. Германия, 2006. 1/8 финала." enabled showing visible active resizable
  label "Style = tsTabs" enabled showing visible
  label "Style = tsButtons" enabled showing visible
  label "Style = tsFlatButtons" enabled showing visible
  page tab list "" enabled focusable focused showing visible
    page tab "Группа А" enabled showing visible selectable selected
      panel "" enabled showing visible
      check box "Эквадор" enabled focusable showing visible checkable checked | toggle
    page tab "Группа В" enabled showing visible selectable
    page tab "Группа С" enabled showing visible selectable
    page tab "Группа D" enabled showing visible selectable
  page tab list "" enabled focusable showing visible
    page tab "Группа E" enabled showing visible selectable selected
      panel "" enabled showing visible
        check box "Италия" enabled focusable showing visible checkable checked | toggle
        check box "Гана" enabled focusable showing visible checkable checked | toggle
    page tab "Группа F" enabled showing visible selectable
  page tab list "" enabled focusable showing visible
    page tab "Группа G" enabled showing visible selectable
    page tab "Группа H" enabled showing visible selectable selected
      panel "" enabled showing visible
  check box "Германия" enabled focusable showing visible checkable checked | toggle
  check box "Коста-Рика" enabled focusable showing visible checkable | toggle
  check box "Польша" enabled focusable showing visible checkable | toggle
  check box "Испания" enabled focusable showing visible checkable checked | toggle
  check box "Украина" enabled focusable showing visible checkable checked | toggle
  check box "Тунис" enabled focusable showing visible checkable | toggle
  check box "Саудовская Аравия" enabled focusable showing visible checkable | toggle
  check box "США" enabled focusable showing visible checkable | toggle
  check box "Чехия" enabled focusable showing visible checkable | toggle
)");
}

// A page tab lies where its tab is drawn in the row; a control on a sheet where the sheet shows it.
TEST_F(AccessibleSheets, ATabLiesWhereTheRowShowsItAndASheetsControlWhereTheSheetDoes) {
  TForm1* f = Form1;
  for (TPageControl* pages : {f->PageControl1, f->PageControl2, f->PageControl3})
    for (int tab = 0; tab < pages->TabCount(); ++tab) {
      const sys::Rect slot = Tabs(pages).ItemRect(tab);
      const sys::Point at = At(pages, slot.left, slot.top);
      sys::Window* window = nullptr;
      EXPECT_EQ(Of(pages)->AccessibleChild(tab)->AccessibleBounds(window),
                sys::Rect::FromSize(at.x, at.y, slot.Width(), slot.Height()))
          << pages->Name() << " " << tab;
      EXPECT_EQ(window, f->Handle());
    }
  const sys::Point box = At(f->CheckBox4, 0, 0);
  sys::Window* window = nullptr;
  EXPECT_EQ(Of(f->CheckBox4)->AccessibleBounds(window), sys::Rect::FromSize(box.x, box.y, 68, 17));
}

TEST_F(AccessibleSheets, SelectingATabShowsItsPageThroughThePageControlsOwnSteps) {
  TPageControl* pages = Form1->PageControl1;
  int asked = 0, changed = 0;
  bool allow = true;
  pages->OnChanging = [&](TObject*, bool& allowChange) {
    ++asked;
    allowChange = allow;
  };
  pages->OnChange = [&](TObject*) { ++changed; };
  ASSERT_TRUE(Of(pages)->SelectAccessibleChild(1));
  h_.Pump();
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet2);
  EXPECT_TRUE(Form1->TabSheet2->Visible());
  EXPECT_FALSE(Form1->TabSheet1->Visible());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(testing_support::TreeText(*Of(pages)->AccessibleChild(0)),
            R"(page tab "Группа А" enabled showing visible selectable
  panel "" enabled visible
  check box "Эквадор" enabled focusable visible checkable checked | toggle
)");
  EXPECT_TRUE(Of(pages)->AccessibleChild(1)->AccessibleStates() & sys::access::kSelected);

  allow = false;
  EXPECT_FALSE(Of(pages)->SelectAccessibleChild(2));
  EXPECT_EQ(pages->ActivePage(), Form1->TabSheet2);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(changed, 1);
  // Out of range, or the page shown already: nothing to ask.
  EXPECT_FALSE(Of(pages)->SelectAccessibleChild(4));
  EXPECT_TRUE(Of(pages)->SelectAccessibleChild(1));
  EXPECT_EQ(asked, 2);
}

// The focus was on the sheet that goes: it moves to the sheet shown (it has no control to take
// it); the controls of the sheet that goes stop showing, and show again with it.
TEST_F(AccessibleSheets, TheListenerHearsTheSelectionTheFocusAndTheChildrenThatShow) {
  Form1->CheckBox4->SetFocus();
  h_.Pump();
  RecordingEvents events;
  ASSERT_TRUE(Of(Form1->PageControl1)->SelectAccessibleChild(3));
  EXPECT_EQ(events.Take(), (std::vector<std::string>{
                               "focus page tab \"Группа D\"",
                               "state panel \"\" showing off",
                               "state check box \"Эквадор\" showing off",
                               "state page tab \"Группа А\" selected off",
                               "state page tab \"Группа D\" selected on",
                               "selection page tab list \"\"",
                           }));
  EXPECT_FALSE(Showing(Form1->CheckBox4));
  ASSERT_TRUE(Of(Form1->PageControl1)->SelectAccessibleChild(0));
  EXPECT_EQ(events.Take("state"), (std::vector<std::string>{
                                      "state panel \"\" showing on",
                                      "state check box \"Эквадор\" showing on",
                                      "state page tab \"Группа D\" selected off",
                                      "state page tab \"Группа А\" selected on",
                                  }));
}

TEST_F(AccessibleSheets, ToggleChecksABoxAsAClickDoesWithoutMovingTheFocus) {
  int clicks = 0;
  Form1->CheckBox2->OnClick = [&](TObject*) { ++clicks; };
  RecordingEvents events;
  ASSERT_TRUE(Of(Form1->CheckBox2)->DoAccessibleAction(0));
  h_.Pump();
  EXPECT_TRUE(Form1->CheckBox2->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Focused(), "PageControl1");
  EXPECT_EQ(events.Take(), std::vector<std::string>{"state check box \"Коста-Рика\" checked on"});
  // A box on a page not shown cannot be worked.
  ASSERT_TRUE(Of(Form1->PageControl2)->SelectAccessibleChild(1));
  EXPECT_FALSE(Of(Form1->CheckBox5)->DoAccessibleAction(0));
  EXPECT_TRUE(Form1->CheckBox5->Checked());
}

// Those after it know their new places, though the tree was read with them in their old ones.
TEST_F(AccessibleSheets, AControlThatGoesIsGoneOnceAndLeavesItsParentsChildren) {
  Accessible* frame = Of(Form1);
  const int before = frame->AccessibleChildCount();
  Accessible* box = Of(Form1->CheckBox2);
  ASSERT_EQ(box->AccessibleIndexInParent(), 7);
  ASSERT_EQ(testing_support::TreeText(*frame).find('!'), std::string::npos);
  RecordingEvents events;
  Form1->RemoveComponent(Form1->CheckBox2);  // handed back, and so destroyed
  EXPECT_EQ(events.GoneCount(box), 1);
  EXPECT_EQ(
      events.Take("children"),
      std::vector<std::string>{"children frame \"Чемпионат мира. Германия, 2006. 1/8 финала.\""});
  EXPECT_EQ(Of(Form1->CheckBox3)->AccessibleIndexInParent(), 7);
  ASSERT_EQ(frame->AccessibleChildCount(), before - 1);
  for (int i = 0; i < frame->AccessibleChildCount(); ++i) EXPECT_NE(frame->AccessibleChild(i), box);
  const std::string tree = testing_support::TreeText(*frame);
  EXPECT_EQ(tree.find('!'), std::string::npos) << tree;
}

}  // namespace
}  // namespace sheets_test
