// ArrowPair driven on the headless host as a user would: clicks, holds and keys, checking the
// list's state and the pixels of the spin button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Exceptions.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "SysColors.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

// Starts the program afresh for each test, sends mouse and keyboard input at fixed client
// coordinates, lets time pass with Advance, and then reads the result from the form's list box or
// from the window's pixels. The names below are the order the list starts in; expected orders are
// derived from it, and the row numbers in the tests are indexes into it. Timed tests depend on the
// exact sum of their Advance calls, so a step added between them shifts what follows.
const std::vector<std::string> kNames = {"Великобритания", "Германия",   "Дания",    "Ирландия",
                                         "Исландия",       "Нидерланды", "Норвегия", "Финляндия",
                                         "Франция",        "Швеция"};

// Points on the window: the list's rows are 13 px high from (127, 34) of the client area.
sys::Point Row(int i) {
  // The 6 lands in the middle of a row: row 3 covers y 73 to 85, and the point is at 79.
  return {160, 34 + 13 * i + 6};
}
// The spin button lies at (72, 56) and its lower half begins at y 95, so both points keep well
// clear of the row the halves share.
const sys::Point kUpHalf{88, 70};
const sys::Point kDownHalf{88, 120};
// Inside the window but to the right of both the spin button and the list, which ends at x 245.
const sys::Point kOutside{300, 150};

class ArrowPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i)
      out.push_back(Form1->ListBox1->Items()->Get(i));
    return out;
  }
  int Selected() { return Form1->ListBox1->ItemIndex(); }
  // Starts from the initial order, not from what the list holds now. Both indexes must be from 0
  // to 9; they are not checked.
  std::vector<std::string> Swapped(int a, int b) {
    std::vector<std::string> v = kNames;
    std::swap(v[a], v[b]);
    return v;
  }
  ProgramHarness h;
};

TEST_F(ArrowPair, StartsWithTheNamesInOrderNothingSelectedAndTheFocusInTheList) {
  EXPECT_EQ(h.Window().Caption(), "Использование компонента ArrowPair");
  EXPECT_EQ(Names(), kNames);
  EXPECT_EQ(Selected(), -1);
  EXPECT_TRUE(Form1->ListBox1->Focused());
  EXPECT_EQ(h.Window().ClientSize(), (sys::Size{362, 185}));
  // At 96 dots per inch with the substitute font nothing is scaled.
  EXPECT_EQ(Form1->Label1->BoundsRect(), sys::Rect::FromSize(16, 8, 331, 15));
  EXPECT_EQ(Form1->ListBox1->BoundsRect(), sys::Rect::FromSize(125, 32, 120, 137));
  EXPECT_EQ(Form1->SpinButton1->UpButton()->BoundsRect(), sys::Rect::FromSize(0, 0, 33, 40));
  // The lower half starts at 39 while the upper one is 40 high, so they overlap by one row and
  // together fill 39 + 42 = 81.
  EXPECT_EQ(Form1->SpinButton1->DownButton()->BoundsRect(), sys::Rect::FromSize(0, 39, 33, 42));
}

TEST_F(ArrowPair, HalvesDoNothingWhileNothingIsSelected) {
  h.Click(kUpHalf);
  h.Click(kDownHalf);
  EXPECT_EQ(Names(), kNames);
  EXPECT_EQ(Selected(), -1);
}

TEST_F(ArrowPair, EachClickMovesTheSelectedNameOnePlace) {
  struct Case {
    int selected;
    sys::Point half;
    std::vector<std::string> names;
    int selectedAfter;
  };
  // At either end the outward half changes nothing; elsewhere the name trades places with its
  // neighbour and the selection goes with it.
  const std::vector<Case> cases = {
      {0, kUpHalf, kNames, 0},        {0, kDownHalf, Swapped(0, 1), 1},
      {9, kDownHalf, kNames, 9},      {9, kUpHalf, Swapped(8, 9), 8},
      {4, kUpHalf, Swapped(3, 4), 3}, {4, kDownHalf, Swapped(4, 5), 5},
  };
  for (const Case& c : cases) {
    // The row before may have moved a name, and each expected order counts from the initial one.
    Form1->ListBox1->Items()->SetStrings(kNames);
    h.Click(Row(c.selected));
    ASSERT_EQ(Selected(), c.selected);
    h.Click(c.half);
    EXPECT_EQ(Names(), c.names) << "selected " << c.selected;
    EXPECT_EQ(Selected(), c.selectedAfter) << "selected " << c.selected;
    EXPECT_TRUE(Form1->ListBox1->Focused());
  }
}

TEST_F(ArrowPair, HoldingAHalfRepeatsAt400ThenEvery100Milliseconds) {
  h.Click(Row(0));
  // The press alone moves nothing: the first move comes at 400 ms, the second at 500.
  h.Press(kDownHalf);
  h.Advance(399);
  EXPECT_EQ(Selected(), 0);
  h.Advance(1);
  EXPECT_EQ(Selected(), 1);
  h.Advance(99);
  EXPECT_EQ(Selected(), 1);
  h.Advance(1);
  EXPECT_EQ(Selected(), 2);
  h.Advance(700);  // seven more ticks, to the last place
  EXPECT_EQ(Selected(), 9);
  // Three more ticks at the last place must leave the name there.
  h.Advance(300);
  h.Release(kDownHalf);
  EXPECT_EQ(Selected(), 9);
  // Nine swaps with the next neighbour carried the first name through the whole list.
  EXPECT_EQ(Names()[9], "Великобритания");
}

TEST_F(ArrowPair, DraggingOffTheHalfMovesOnlyWhileThePointerIsOverIt) {
  h.Click(Row(0));
  h.Press(kDownHalf);
  h.Advance(400);
  EXPECT_EQ(Selected(), 1);
  h.MoveTo(kOutside);
  // Three repeat intervals pass with the pointer away, and none of them moves the name.
  h.Advance(300);
  EXPECT_EQ(Selected(), 1);
  h.MoveTo(kDownHalf);
  // Back over the half, one interval is enough; the 400 ms wait does not start again.
  h.Advance(100);
  EXPECT_EQ(Selected(), 2);
  h.MoveTo(kOutside);
  h.Release(kOutside);
  EXPECT_EQ(Selected(), 2);
  // Longer than the first delay, so a repeat still running after the release would show.
  h.Advance(500);
  EXPECT_EQ(Selected(), 2);
}

TEST_F(ArrowPair, ARightClickChangesNothing) {
  h.Click(Row(3));
  h.Click(kUpHalf, sys::MouseButton::Right);
  h.Click(kDownHalf, sys::MouseButton::Right);
  EXPECT_EQ(Names(), kNames);
  EXPECT_EQ(Selected(), 3);
}

TEST_F(ArrowPair, ADoubleClickMovesTwoPlaces) {
  h.Click(Row(5));
  h.Advance(600);  // not a double-click with the list click
  h.Click(kUpHalf);
  h.Advance(50);
  // Only 50 ms after the first click, so this press arrives as a double-click and must still count
  // as a move: 5 to 4 to 3.
  h.Click(kUpHalf);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Names()[3], "Нидерланды");
}

TEST_F(ArrowPair, TypeAheadSelectsByPrefixWithinHalfASecond) {
  h.Type(U'Д');
  EXPECT_EQ(Selected(), 2);
  // The pause drops the old prefix. Were it kept, "ДИ" would match no name and the selection would
  // stay at 2.
  h.Advance(500);
  h.Type(U'И');
  EXPECT_EQ(Selected(), 3);  // Ирландия
  h.Advance(100);
  // Soon enough to extend the prefix to "Ис", which passes over Ирландия; the small letter matches
  // as well.
  h.Type(U'с');
  EXPECT_EQ(Selected(), 4);  // Исландия
  h.Advance(100);
  h.Type(U'q');  // no name starts so: the selection stays
  EXPECT_EQ(Selected(), 4);
  h.Advance(500);
  // Backspace after a pause empties the prefix and selects the first item.
  h.Key(sys::VK_BACK, U'\b');
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ArrowPair, ArrowKeysMoveTheSelectionAndTabKeepsTheFocus) {
  // With nothing selected, Down takes the first item, not the second.
  h.Key(sys::VK_DOWN);
  EXPECT_EQ(Selected(), 0);
  h.Key(sys::VK_END);
  EXPECT_EQ(Selected(), 9);
  h.Key(sys::VK_UP);
  EXPECT_EQ(Selected(), 8);
  h.Key(sys::VK_HOME);
  EXPECT_EQ(Selected(), 0);
  h.Key(sys::VK_TAB);
  h.Key(sys::VK_TAB, 0, sys::kModShift);
  EXPECT_TRUE(Form1->ListBox1->Focused());
}

TEST_F(ArrowPair, HalvesShowTheHandsAndMoveThemWhenPressed) {
  const sys::Rgb black = 0, face = sys::GetSysColor(sys::COLOR_BTNFACE);
  // Up hand: its top row is row 3, black at columns 9 and 10; picture at (8, 4) of the half.
  const sys::Point spin{72, 56};
  // Button origin, picture offset and picture pixel added up: (72 + 8 + 9, 56 + 4 + 3) is (89,
  // 63).
  EXPECT_EQ(h.Pixel(spin.x + 8 + 9, spin.y + 4 + 3), black);
  EXPECT_EQ(h.Pixel(spin.x + 8 + 0, spin.y + 4 + 3), face);  // white is transparent
  // Down hand: row 4 is black from column 5; picture at (8, 5) of the half at y 39.
  EXPECT_EQ(h.Pixel(spin.x + 8 + 5, spin.y + 39 + 5 + 4), black);
  // The raised frame: highlight at the top-left, dark shadow at the bottom-right.
  EXPECT_EQ(h.Pixel(spin.x, spin.y), sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(h.Pixel(spin.x + 32, spin.y + 20), sys::GetSysColor(sys::COLOR_3DDKSHADOW));

  h.Press(kUpHalf);
  // A pressed half draws its picture one pixel further right and down, so the offset (8, 4)
  // becomes (9, 5).
  EXPECT_EQ(h.Pixel(spin.x + 9 + 9, spin.y + 5 + 3), black);
  EXPECT_EQ(h.Pixel(spin.x, spin.y), sys::GetSysColor(sys::COLOR_BTNSHADOW));  // sunken
  h.Release(kUpHalf);
  h.Press(kDownHalf);
  EXPECT_EQ(h.Pixel(spin.x + 9 + 5, spin.y + 39 + 6 + 4), black);
  h.Release(kDownHalf);
  // After the release the picture is back at its raised offset.
  EXPECT_EQ(h.Pixel(spin.x + 8 + 5, spin.y + 39 + 5 + 4), black);
}

TEST_F(ArrowPair, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
  Form1->ListBox1->OnClick = [](TObject*) { throw EInvalidOperation("Something went wrong"); };
  h.Click(Row(2));
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_EQ(h.Host().MessageBoxes()[0].caption, Application->Title());
  // The box ends the message with a full stop that the exception's text does not have.
  EXPECT_EQ(h.Host().MessageBoxes()[0].text, "Something went wrong.");
  Form1->ListBox1->OnClick = nullptr;
  h.Click(kDownHalf);
  // The click had selected row 2 before its handler threw, so the move starts from there.
  EXPECT_EQ(Selected(), 3);
}

TEST_F(ArrowPair, TheCloseBoxEndsTheLoop) {
  h.Host().CloseBox();
  h.Pump();
  // The test pumps messages itself instead of running the loop, so the flag is what shows that the
  // loop would end.
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ArrowPair, AltF4EndsTheLoop) {
  h.Key(sys::VK_F4, 0, sys::kModAlt);
  h.Pump();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ArrowPair, FocusComesBackToTheListOnReactivation) {
  h.Host().SetActive(false);
  h.Pump();
  EXPECT_FALSE(Form1->ListBox1->Focused());
  // Only the activation is sent, so the focus has to return without a click or a key.
  h.Host().SetActive(true);
  h.Pump();
  EXPECT_TRUE(Form1->ListBox1->Focused());
}

}  // namespace
