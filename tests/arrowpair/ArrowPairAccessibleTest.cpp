// ArrowPair as an assistive technology reads and works it: its tree, the places of its objects,
// and its task done through the interface alone (a name selected, then moved down by the spin
// button's lower half), with what the listener is told on the way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AccessibleTreeText.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "RecordingEvents.h"
#include "Unit1.h"

namespace {

using sys::access::Accessible;
using testing_support::ObjectAt;
using testing_support::ProgramHarness;
using testing_support::RecordingEvents;
using testing_support::TreeText;

const std::vector<std::string> kNames = {"Великобритания", "Германия",   "Дания",    "Ирландия",
                                         "Исландия",       "Нидерланды", "Норвегия", "Финляндия",
                                         "Франция",        "Швеция"};

class ArrowPairAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
    const std::vector<Accessible*> tops = sys::access::TopLevelAccessibles();
    ASSERT_EQ(tops.size(), 1u);
    frame = tops[0];
  }
  Accessible* List() { return ObjectAt(frame, {2}); }
  Accessible* LowerHalf() { return ObjectAt(frame, {1, 1}); }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i)
      out.push_back(Form1->ListBox1->Items()->Get(i));
    return out;
  }

  ProgramHarness h;
  Accessible* frame = nullptr;
};

// The spin button is a filler of its two halves; the list's first item carries the focus
// rectangle while nothing is selected.
TEST_F(ArrowPairAccessible, TheTreeIsTheWindowsControlsInCreationOrder) {
  EXPECT_EQ(testing_support::TopLevelTreesText(),
            R"(frame "Использование компонента ArrowPair" enabled showing visible active resizable
  label "Расположите названия государств в алфавитном порядке:" enabled showing visible
  filler "" enabled showing visible
    push button "" enabled showing visible | click
    push button "" enabled showing visible | click
  list "" enabled focusable focused showing visible
    list item "Великобритания" enabled focusable focused showing visible selectable
    list item "Германия" enabled focusable showing visible selectable
    list item "Дания" enabled focusable showing visible selectable
    list item "Ирландия" enabled focusable showing visible selectable
    list item "Исландия" enabled focusable showing visible selectable
    list item "Нидерланды" enabled focusable showing visible selectable
    list item "Норвегия" enabled focusable showing visible selectable
    list item "Финляндия" enabled focusable showing visible selectable
    list item "Франция" enabled focusable showing visible selectable
    list item "Швеция" enabled focusable showing visible selectable
)");
}

// Graphic controls inside a windowed one, a windowed control with its border, and an item inside
// the list's border, all in the window's client coordinates.
TEST_F(ArrowPairAccessible, EachObjectLiesWhereTheWindowShowsIt) {
  struct Case {
    std::vector<int> path;
    sys::Rect bounds;
  };
  const std::vector<Case> cases = {
      {{}, sys::Rect::FromSize(0, 0, 362, 185)},
      {{0}, sys::Rect::FromSize(16, 8, 331, 15)},
      {{1}, sys::Rect::FromSize(72, 56, 33, 81)},
      {{1, 0}, sys::Rect::FromSize(72, 56, 33, 40)},
      {{1, 1}, sys::Rect::FromSize(72, 95, 33, 42)},
      {{2}, sys::Rect::FromSize(125, 32, 120, 137)},
      {{2, 0}, sys::Rect::FromSize(127, 34, 116, 13)},
      {{2, 9}, sys::Rect::FromSize(127, 34 + 9 * 13, 116, 13)},
  };
  sys::Window* main = sys::WindowSystem::Get().TopLevels().back();
  for (const Case& c : cases) {
    Accessible* a = ObjectAt(frame, c.path);
    ASSERT_NE(a, nullptr);
    sys::Window* window = nullptr;
    EXPECT_EQ(a->AccessibleBounds(window), c.bounds) << testing_support::ObjectLine(*a);
    EXPECT_EQ(window, main);
  }
}

TEST_F(ArrowPairAccessible, ANameSelectedInTheListMovesDownWithAClickOfTheLowerHalf) {
  int listClicks = 0;
  Form1->ListBox1->OnClick = [&](TObject*) { ++listClicks; };
  ASSERT_TRUE(List()->SelectAccessibleChild(2));
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 2);
  EXPECT_EQ(listClicks, 1);  // as a click on the item fires it

  ASSERT_TRUE(LowerHalf()->DoAccessibleAction(0));
  h.Pump();
  std::vector<std::string> moved = kNames;
  std::swap(moved[2], moved[3]);
  EXPECT_EQ(Names(), moved);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 3);
  EXPECT_TRUE(Form1->ListBox1->Focused());
  // The items are kept in step with the list.
  EXPECT_EQ(List()->AccessibleChild(2)->AccessibleName(), "Ирландия");
  EXPECT_EQ(TreeText(*List()->AccessibleChild(3)),
            "list item \"Дания\" enabled focusable focused showing visible selectable selected\n");
  EXPECT_EQ(List()->AccessibleChild(3)->AccessibleIndexInParent(), 3);
}

TEST_F(ArrowPairAccessible, WhatAUserCouldNotDoIsRefused) {
  EXPECT_FALSE(List()->SelectAccessibleChild(10));
  EXPECT_FALSE(List()->SelectAccessibleChild(-1));
  EXPECT_EQ(List()->AccessibleChild(10), nullptr);
  EXPECT_FALSE(LowerHalf()->DoAccessibleAction(1));
  EXPECT_FALSE(List()->DoAccessibleAction(0));  // a list has no action of its own
  ASSERT_TRUE(List()->SelectAccessibleChild(0));
  Form1->SpinButton1->SetEnabled(false);
  h.Pump();
  EXPECT_EQ(LowerHalf()->AccessibleStates() & sys::access::kEnabled, 0u);
  EXPECT_FALSE(LowerHalf()->DoAccessibleAction(0));
  Form1->ListBox1->SetEnabled(false);
  EXPECT_FALSE(List()->SelectAccessibleChild(1));
  EXPECT_EQ(Names(), kNames);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);
}

// The press and release of the half as the mouse gives them, the item taken out and put back one
// place lower (the object of the one taken out goes), and the selection that follows it.
TEST_F(ArrowPairAccessible, TheListenerHearsTheSelectionThePressAndTheMove) {
  RecordingEvents events;
  h.Key(sys::VK_DOWN);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{
                               "state list item \"Великобритания\" selected on",
                               "selection list \"\"",
                           }));
  ASSERT_TRUE(List()->SelectAccessibleChild(2));
  events.Take();
  Accessible* taken = List()->AccessibleChild(2);
  ASSERT_TRUE(LowerHalf()->DoAccessibleAction(0));
  EXPECT_EQ(events.Take(), (std::vector<std::string>{
                               "state push button \"\" pressed on",
                               "state push button \"\" pressed off",
                               "changing list \"\"",
                               "gone",
                               "children list \"\"",
                               "selection list \"\"",
                               "state list item \"Дания\" selected on",
                               "selection list \"\"",
                           }));
  EXPECT_EQ(events.GoneCount(taken), 1);
}

}  // namespace
