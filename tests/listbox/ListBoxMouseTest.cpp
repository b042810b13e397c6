// The mouse: selecting items, double clicks, and the scroll bar's arrows, trough and thumb.
#include "ListBoxFixture.h"

namespace listbox_test {
namespace {

constexpr int kItem = 13;

sys::Point ItemPoint(int visibleRow) {
  return {30, visibleRow * kItem + 6};
}

TEST_F(ListBoxTest, ClickSelectsTakesFocusAndNotifies) {
  Fill(10);
  Click(ItemPoint(3));
  EXPECT_EQ(lb_->GetCurSel(), 3);
  EXPECT_EQ(sys::GetFocus(), list_);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  EXPECT_EQ(codes_, (std::vector<int>{sys::LBN_SETFOCUS, sys::LBN_SELCHANGE}));
  codes_.clear();
  Wait(1000);           // not a double click
  Click(ItemPoint(3));  // the same item again changes nothing
  Click(ItemPoint(7));
  EXPECT_EQ(lb_->GetCurSel(), 7);
  EXPECT_EQ(codes_, (std::vector<int>{sys::LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, PressBelowLastItemSelectsNothingNew) {
  Fill(4);
  Click({30, 100});
  EXPECT_EQ(lb_->GetCurSel(), -1);
  lb_->SetCurSel(2);
  Click({30, 100});
  EXPECT_EQ(lb_->GetCurSel(), 2);
  EXPECT_EQ(Count(sys::LBN_SELCHANGE), 0);
}

TEST_F(ListBoxTest, DragMovesSelectionUntilRelease) {
  Fill(10);
  Press(ItemPoint(1));
  EXPECT_EQ(sys::GetCapture(), list_);
  host_->MouseMove(OnScreen(ItemPoint(4)));
  Pump();
  EXPECT_EQ(lb_->GetCurSel(), 4);
  host_->MouseMove(OnScreen({200, ItemPoint(6).y}));  // beside the list, still held
  Pump();
  EXPECT_EQ(lb_->GetCurSel(), 6);
  Release(ItemPoint(6));
  host_->MouseMove(OnScreen(ItemPoint(2)));
  Pump();
  EXPECT_EQ(lb_->GetCurSel(), 6);
  EXPECT_EQ(Count(sys::LBN_SELCHANGE), 3);
}

TEST_F(ListBoxTest, DragPastBottomScrollsWithTimer) {
  Fill(30);
  Press(ItemPoint(8));
  host_->MouseMove(OnScreen({30, 140}));
  Pump();
  EXPECT_EQ(lb_->GetCurSel(), 9);
  Wait(100);
  EXPECT_EQ(lb_->GetCurSel(), 10);
  EXPECT_EQ(lb_->GetTopIndex(), 1);
  Wait(100);
  EXPECT_EQ(lb_->GetCurSel(), 11);
  Release({30, 140});
  Wait(500);
  EXPECT_EQ(lb_->GetCurSel(), 11);
}

TEST_F(ListBoxTest, DoubleClickOnItemNotifies) {
  Fill(10);
  Click(ItemPoint(2));
  Click(ItemPoint(2));
  EXPECT_EQ(Count(sys::LBN_DBLCLK), 1);
  EXPECT_EQ(lb_->GetCurSel(), 2);
  Wait(1000);
  Click({30, 131});  // below the last item
  Click({30, 131});
  EXPECT_EQ(Count(sys::LBN_DBLCLK), 1);
}

// The second press makes a double click within the desktop's time and distance of the first, as
// the host reports them when it comes: the classic 500 ms and 2 pixels unless it says otherwise.
TEST_F(ListBoxTest, DoubleClickTimeAndDistanceAreTheHosts) {
  Fill(10);
  struct Case {
    sys::DoubleClickSettings settings;
    int gapMs;
    int dx, dy;
    bool isDouble;
  };
  const Case cases[] = {
      {{}, 500, 2, -2, true},         {{}, 501, 0, 0, false},       {{}, 0, 3, 0, false},
      {{}, 0, 0, -3, false},          {{1000, 5}, 700, 0, 0, true}, {{1000, 5}, 1000, 5, 5, true},
      {{1000, 5}, 1001, 0, 0, false}, {{1000, 5}, 0, 6, 0, false},  {{100, 0}, 101, 0, 0, false},
      {{100, 0}, 100, 0, 0, true},    {{100, 0}, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    host_->SetDoubleClick(c.settings);
    Wait(10000);  // the click before is long past
    codes_.clear();
    const sys::Point first = ItemPoint(4);
    Click(first);
    Wait(c.gapMs);
    Click({first.x + c.dx, first.y + c.dy});
    EXPECT_EQ(Count(sys::LBN_DBLCLK), c.isDouble ? 1 : 0)
        << c.settings.timeMs << " ms, " << c.settings.distance << " px: " << c.gapMs << " ms, "
        << c.dx << ", " << c.dy;
  }
  EXPECT_EQ(sys::GetDoubleClickTime(), 100);
}

TEST_F(ListBoxTest, SelectionHandlerMayDestroyList) {
  Fill(10);
  onCommand_ = [this](int code) {
    if (code == sys::LBN_SELCHANGE) {
      sys::DestroyWindow(list_);
      list_ = nullptr;
    }
  };
  host_->MouseDown(OnScreen(ItemPoint(3)));
  Pump();
  EXPECT_EQ(list_, nullptr);
  EXPECT_EQ(sys::GetCapture(), nullptr);
  host_->MouseUp({60, 60});
  Pump();
}

// The scroll bar of a list of 30 items: the window is 120 x 137, so the bar spans window x 102 to
// 118 and y 2 to 135; arrows are 16 high and the thumb is 101 * 10 / 30 = 33 high.
class ListBoxScrollBar : public ListBoxTest {
 protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    Fill(30);
    Pump();
    codes_.clear();
  }
  // A point of the bar given in the list's window coordinates, as a client point.
  static sys::Point Bar(int windowX, int windowY) { return {windowX - 2, windowY - 2}; }
};

TEST_F(ListBoxScrollBar, ArrowsScrollByOneAndRepeatWhileHeld) {
  Click(Bar(110, 130));
  EXPECT_EQ(lb_->GetTopIndex(), 1);
  Press(Bar(110, 130));
  EXPECT_EQ(lb_->GetTopIndex(), 2);
  Wait(399);
  EXPECT_EQ(lb_->GetTopIndex(), 2);
  Wait(1);
  EXPECT_EQ(lb_->GetTopIndex(), 3);
  Wait(50);
  Wait(50);
  EXPECT_EQ(lb_->GetTopIndex(), 5);
  host_->MouseMove(OnScreen(Bar(60, 60)));  // off the arrow: the repeat pauses
  Pump();
  Wait(50);
  EXPECT_EQ(lb_->GetTopIndex(), 5);
  Release(Bar(60, 60));
  Wait(500);
  EXPECT_EQ(lb_->GetTopIndex(), 5);
  Click(Bar(110, 8));
  EXPECT_EQ(lb_->GetTopIndex(), 4);
  EXPECT_EQ(lb_->GetCurSel(), -1);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(ListBoxScrollBar, TroughPagesTowardPointer) {
  Click(Bar(110, 100));
  EXPECT_EQ(lb_->GetTopIndex(), 9);
  Click(Bar(110, 20));
  EXPECT_EQ(lb_->GetTopIndex(), 0);
  // Held below the thumb, paging stops once the thumb reaches the pointer.
  Press(Bar(110, 60));
  for (int i = 0; i < 10; ++i) Wait(400);
  EXPECT_EQ(lb_->GetTopIndex(), 9);  // the thumb now lies at window y 48 to 81
  Release(Bar(110, 60));
}

TEST_F(ListBoxScrollBar, DraggingThumbScrolls) {
  Press(Bar(110, 20));  // the thumb's top part at position 0
  ASSERT_EQ(lb_->GetTopIndex(), 0);
  host_->MouseMove(OnScreen(Bar(110, 20 + 68)));  // the whole travel: 101 - 33
  Pump();
  EXPECT_EQ(lb_->GetTopIndex(), 20);
  host_->MouseMove(OnScreen(Bar(110, 20 + 34)));
  Pump();
  EXPECT_EQ(lb_->GetTopIndex(), 10);
  Release(Bar(110, 54));
  EXPECT_EQ(sys::GetCapture(), nullptr);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(ListBoxScrollBar, ABarThatGoesWhileHeldLetsGoOfTheMouse) {
  Press(Bar(110, 130));
  ASSERT_EQ(sys::GetCapture(), list_);
  lb_->ResetContent();  // the bar is no longer needed
  Pump();
  EXPECT_FALSE(lb_->HasScrollBar());
  EXPECT_EQ(sys::GetCapture(), nullptr);
  Wait(500);  // and no repeat goes on
  EXPECT_EQ(lb_->GetTopIndex(), 0);
  Release(Bar(110, 130));
}

}  // namespace
}  // namespace listbox_test
