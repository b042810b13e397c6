// The mouse wheel turns what has the focus: a list with its own scroll bar scrolls three items a
// notch, a list whose items all fit does nothing, and where the focused control cannot scroll,
// the window's bars turn, three lines a notch.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ListBox.h"
#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

class MouseWheel : public ::testing::Test {
 protected:
  void Start(int dpi) {
    setenv("CLASSIC_DPI", std::to_string(dpi).c_str(), 1);
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
    unsetenv("CLASSIC_DPI");
  }
  void Wheel(int notches, bool horizontal = false) {
    h_.Host().Wheel({100, 60}, notches, horizontal);
    h_.Pump();
  }
  sys::ListBox& List() { return *sys::ListBoxOf(Form1->ListBox1->Handle()); }

  ProgramHarness h_;
};

TEST_F(MouseWheel, AListWithItsOwnBarScrollsThreeItemsANotch) {
  Start(144);
  ASSERT_TRUE(Form1->ListBox1->Focused());
  ASSERT_TRUE(List().HasScrollBar());
  const int formH = Form1->HorzPosition(), formV = Form1->VertPosition();
  Wheel(-1);  // towards the user: down the list
  EXPECT_EQ(List().GetTopIndex(), std::min(3, 10 - List().FullyVisibleCount()));
  Wheel(1);
  EXPECT_EQ(List().GetTopIndex(), 0);
  Wheel(1);  // already at the top
  EXPECT_EQ(List().GetTopIndex(), 0);
  // The list used the wheel: the window's bars did not move.
  EXPECT_EQ(Form1->HorzPosition(), formH);
  EXPECT_EQ(Form1->VertPosition(), formV);
}

TEST_F(MouseWheel, AListWhoseItemsAllFitDoesNothing) {
  Start(96);
  ASSERT_TRUE(Form1->ListBox1->Focused());
  ASSERT_FALSE(List().HasScrollBar());
  Wheel(-2);
  EXPECT_EQ(List().GetTopIndex(), 0);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
}

TEST_F(MouseWheel, WithTheFocusOnTheWindowItsBarsTurnThreeLinesANotch) {
  Start(120);
  ASSERT_TRUE(Form1->VertScrollBarVisible());
  ASSERT_TRUE(Form1->HorzScrollBarVisible());
  sys::SetFocus(Form1->Handle());
  h_.Pump();
  Form1->SetVertPosition(0);
  h_.Pump();
  const int line = TScrollingWinControl::kLineStep;
  Wheel(-1);
  EXPECT_EQ(Form1->VertPosition(), 3 * line);
  Wheel(1);
  EXPECT_EQ(Form1->VertPosition(), 0);
  Wheel(-1, true);  // tilted left: already at the left edge
  EXPECT_EQ(Form1->HorzPosition(), 0);
  Wheel(2, true);  // tilted right twice
  EXPECT_EQ(Form1->HorzPosition(), 6 * line);
  EXPECT_EQ(Form1->VertPosition(), 0);
}

}  // namespace
