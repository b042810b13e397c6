// The typed interface: items, their data, errors for bad indexes, and how the selection and the
// top index follow insertions and deletions.
#include "ListBoxFixture.h"

namespace listbox_test {
namespace {

TEST_F(ListBoxTest, InsertAndDeleteRefuseIndexesOutOfRange) {
  Fill(3);
  // With three items the places to insert are 0 to 3, where 3 is the end; -1 also means the end,
  // and anything else is refused without changing the list.
  EXPECT_EQ(lb_->InsertString(4, "x"), sys::LB_ERR);
  EXPECT_EQ(lb_->InsertString(-2, "x"), sys::LB_ERR);
  EXPECT_EQ(lb_->Count(), 3);
  EXPECT_EQ(lb_->InsertString(3, "end"), 3);
  EXPECT_EQ(lb_->InsertString(-1, "appended"), 4);
  EXPECT_EQ(lb_->InsertString(0, "first"), 0);
  EXPECT_EQ(lb_->GetText(0), "first");
  EXPECT_EQ(lb_->GetText(5), "appended");
  // Six items now, so 6 is one past the last. Deleting has no counterpart to the -1 of inserting.
  EXPECT_FALSE(lb_->DeleteString(6));
  EXPECT_FALSE(lb_->DeleteString(-1));
  EXPECT_EQ(lb_->Count(), 6);
  EXPECT_EQ(lb_->GetText(6), "");
  EXPECT_EQ(lb_->GetText(-1), "");
  EXPECT_EQ(lb_->GetItemData(6), sys::LB_ERR);
  EXPECT_FALSE(lb_->SetItemData(-1, 5));
  EXPECT_FALSE(lb_->SetCurSel(6));
  // Only -1 clears the selection; other negative values are refused.
  EXPECT_FALSE(lb_->SetCurSel(-2));
  EXPECT_EQ(lb_->GetCurSel(), -1);
}

TEST_F(ListBoxTest, ItemDataStaysWithItsItem) {
  Fill(4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(lb_->SetItemData(i, 100 + i));
  // Pushes the item holding 101 from index 1 to 2; the new item starts with data 0. Deleting item
  // 0 then brings 101 back to index 1.
  lb_->InsertString(1, "new");
  EXPECT_EQ(lb_->GetItemData(0), 100);
  EXPECT_EQ(lb_->GetItemData(1), 0);
  EXPECT_EQ(lb_->GetItemData(2), 101);
  lb_->DeleteString(0);
  EXPECT_EQ(lb_->GetItemData(1), 101);
  lb_->ResetContent();
  EXPECT_EQ(lb_->Count(), 0);
  EXPECT_EQ(lb_->GetItemData(0), sys::LB_ERR);
}

TEST_F(ListBoxTest, SelectionFollowsInsertAndDelete) {
  Fill(8);
  lb_->SetCurSel(3);
  // The selection stays with its item: an insert before it moves 3 to 4, an insert at 5 leaves 4,
  // and deleting item 1 gives 3. Deleting the selected item itself selects no neighbour but leaves
  // -1.
  lb_->InsertString(0, "x");
  EXPECT_EQ(lb_->GetCurSel(), 4);
  lb_->InsertString(5, "y");
  EXPECT_EQ(lb_->GetCurSel(), 4);
  lb_->DeleteString(1);
  EXPECT_EQ(lb_->GetCurSel(), 3);
  lb_->DeleteString(3);
  EXPECT_EQ(lb_->GetCurSel(), -1);
  lb_->SetCurSel(2);
  lb_->ResetContent();
  EXPECT_EQ(lb_->GetCurSel(), -1);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(ListBoxTest, SetCurSelScrollsIntoViewWithoutNotifying) {
  Fill(30);
  EXPECT_TRUE(lb_->SetCurSel(15));
  EXPECT_EQ(lb_->GetCurSel(), 15);
  EXPECT_EQ(lb_->GetCaretIndex(), 15);
  // The 133 px client area holds ten whole 13 px rows, so item 15 comes in as the bottom row: 15 -
  // 10 + 1 = 6. Going back to item 2, above the top, makes it the top row instead.
  EXPECT_EQ(lb_->GetTopIndex(), 6);
  EXPECT_TRUE(lb_->SetCurSel(2));
  EXPECT_EQ(lb_->GetTopIndex(), 2);
  EXPECT_TRUE(lb_->SetCurSel(-1));
  EXPECT_EQ(lb_->GetCurSel(), -1);
  EXPECT_EQ(lb_->GetTopIndex(), 2);
  Pump();
  EXPECT_TRUE(codes_.empty());
}

TEST_F(ListBoxTest, TopIndexStaysWithinLastPage) {
  Fill(30);
  lb_->SetTopIndex(25);
  // The last page of 30 items starts at 30 - 10 = 20. With 15 items left below it starts at 15 -
  // 10 = 5, and the deletions must pull the top index back to that.
  EXPECT_EQ(lb_->GetTopIndex(), 20);
  lb_->SetTopIndex(-3);
  EXPECT_EQ(lb_->GetTopIndex(), 0);
  lb_->SetTopIndex(20);
  for (int i = 0; i < 15; ++i) lb_->DeleteString(0);
  EXPECT_EQ(lb_->GetTopIndex(), 5);
  Fill(0);
  lb_->ResetContent();
  EXPECT_EQ(lb_->GetTopIndex(), 0);
}

TEST_F(ListBoxTest, ItemHeightFollowsFontUntilSetExplicitly) {
  Fill(10);
  lb_->SetItemHeight(20);
  EXPECT_EQ(lb_->ItemHeight(), 20);
  // 133 / 20 gives 6 whole rows, too few for ten items, so the bar appears. The point at y = 45
  // falls in row 45 / 20 = 2.
  EXPECT_EQ(lb_->FullyVisibleCount(), 6);
  Pump();
  EXPECT_TRUE(lb_->HasScrollBar());
  EXPECT_EQ(lb_->ItemFromPoint({10, 45}), 2);
  lb_->SetItemHeight(0);  // refused
  EXPECT_EQ(lb_->ItemHeight(), 20);
  // Setting a font replaces an explicit height even when the font is the same as before. Ten rows
  // of 13 px are 130 px, so the bar goes again.
  lb_->SetFont(sys::CreateFont({"Tahoma", -11, true, sys::DEFAULT_CHARSET}));
  EXPECT_EQ(lb_->ItemHeight(), 13);
  Pump();
  EXPECT_FALSE(lb_->HasScrollBar());
}

// The move of the ArrowPair buttons: redraw off, take out, put back one place up, redraw on.
TEST_F(ListBoxTest, MovingAnItemKeepsTextAndData) {
  Fill(10);
  for (int i = 0; i < 10; ++i) lb_->SetItemData(i, i);
  lb_->SetCurSel(9);
  for (int step = 0; step < 9; ++step) {
    const int i = lb_->GetCurSel();
    lb_->SetRedraw(false);
    // Text and data must be copied out before the delete; the item put back would otherwise have
    // data 0.
    const std::string text = lb_->GetText(i);
    const std::intptr_t data = lb_->GetItemData(i);
    ASSERT_TRUE(lb_->DeleteString(i));
    ASSERT_EQ(lb_->InsertString(i - 1, text), i - 1);
    lb_->SetItemData(i - 1, data);
    lb_->SetRedraw(true);
    // Deleting the selected item cleared the selection, and the next step finds its item through
    // GetCurSel(), so it must be selected again here.
    lb_->SetCurSel(i - 1);
    Pump();
  }
  EXPECT_EQ(lb_->GetText(0), "Швеция");
  EXPECT_EQ(lb_->GetItemData(0), 9);
  EXPECT_EQ(lb_->GetText(1), "Великобритания");
  EXPECT_EQ(lb_->GetCurSel(), 0);
  EXPECT_EQ(lb_->Count(), 10);
}

TEST_F(ListBoxTest, InterfaceOnlyForListWindows) {
  EXPECT_EQ(sys::ListBoxOf(top_), nullptr);
  EXPECT_EQ(sys::ListBoxOf(nullptr), nullptr);
  EXPECT_EQ(lb_->Handle(), list_);
  EXPECT_TRUE(list_->Style() & sys::WS_TABSTOP);
  EXPECT_TRUE(list_->Style() & sys::WS_DBLCLKS);
  EXPECT_EQ(list_->NonClient(), (sys::Insets{2, 2, 2, 2}));
  // A wrapper in front of the procedure, with its own user data, still reaches the list, and the
  // list still answers through it.
  int seen = 0;
  // The wrapper passes every message on to this procedure. Since both the procedure and the user
  // data are replaced, the list's interface must be found by some other means than either.
  sys::WindowProc inner = list_->Proc();
  list_->SetUserData(&seen);
  list_->SetProc([&seen, inner](sys::Message& m) {
    ++seen;
    inner(m);
  });
  EXPECT_EQ(sys::ListBoxOf(list_), lb_);
  sys::Message code;
  code.id = sys::WM_GETDLGCODE;
  EXPECT_EQ(sys::SendMessageA(list_, code), sys::DLGC_WANTARROWS | sys::DLGC_WANTCHARS);
  EXPECT_GT(seen, 0);
  // The window outlives this function's locals: it is still there when TearDown() runs, and a
  // message then would write to a counter that is gone.
  list_->SetProc(inner);  // the wrapper's counter goes out of scope
  list_->SetUserData(nullptr);
}

// A move is a delete and an insert in one: the texts, the data and the selection end as those two
// leave them, whichever way it goes and wherever the selection was.
TEST_F(ListBoxTest, MoveEndsAsDeleteAndInsertWould) {
  struct Case {
    int from, to, selected;
  };
  // Moves both ways, by one row and end to end, with the selection on the moved item, between the
  // two places, at the target, outside the range and absent.
  const Case cases[] = {{2, 3, 2}, {3, 2, 3}, {1, 5, 3},  {5, 1, 3}, {1, 5, 5},
                        {5, 1, 1}, {0, 7, 7}, {7, 0, -1}, {4, 4, 4}, {2, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", " +
                 std::to_string(c.selected) + " selected");
    lb_->ResetContent();
    Fill(8);
    for (int i = 0; i < 8; ++i) lb_->SetItemData(i, 100 + i);
    lb_->SetCurSel(c.selected);
    std::vector<std::string> texts(kCountries.begin(), kCountries.begin() + 8);
    std::vector<std::intptr_t> data;
    for (int i = 0; i < 8; ++i) data.push_back(100 + i);
    int selected = c.selected;
    // A move to its own place must change nothing. Run through the steps below, it would lose the
    // selection, as the removal of a selected item sets -1.
    if (c.from != c.to) {
      const std::string text = texts[c.from];
      const std::intptr_t datum = data[c.from];
      texts.erase(texts.begin() + c.from);
      data.erase(data.begin() + c.from);
      // The target index counts in the list after the removal. Moving 5 to 1 with 3 selected: the
      // removal leaves 3, the insert at 1 makes it 4. Moving 1 to 5 with 5 selected: the removal
      // makes it 4, and the insert at 5 leaves it.
      if (selected == c.from)
        selected = -1;
      else if (selected > c.from)
        --selected;
      texts.insert(texts.begin() + c.to, text);
      data.insert(data.begin() + c.to, datum);
      if (selected >= c.to) ++selected;
    }
    ASSERT_TRUE(lb_->MoveString(c.from, c.to));
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(lb_->GetText(i), texts[i]) << i;
      EXPECT_EQ(lb_->GetItemData(i), data[i]) << i;
    }
    EXPECT_EQ(lb_->GetCurSel(), selected);
  }
  // Here -1 does not mean the end, as it does for InsertString, and 8 is one past the last item.
  EXPECT_FALSE(lb_->MoveString(8, 0));
  EXPECT_FALSE(lb_->MoveString(0, -1));
  EXPECT_EQ(lb_->GetText(0), kCountries[0]);
  EXPECT_TRUE(codes_.empty());
}

// A name moved a row down repaints its two rows and no other: the list shows what a list filled
// in the new order shows.
TEST_F(ListBoxTest, MoveRepaintsOnlyTheRowsItPasses) {
  Fill(10);
  lb_->SetCurSel(2);
  Pump();
  // Empties the record of presented areas, so that what is checked below comes from the move and
  // the new selection alone.
  host_->MainWindow()->ForgetPresented();
  lb_->MoveString(2, 3);
  // The move leaves nothing selected, because the moved item was the selected one.
  lb_->SetCurSel(3);
  Pump();
  const int h = lb_->ItemHeight();
  const sys::Point origin = OnScreen({0, 0});
  // Rows 2 and 3 in surface coordinates: the width less the 2 px border on each side, and client y
  // from 2 * 13 = 26 to 52.
  const sys::Rect rows = sys::Rect::FromSize(origin.x, origin.y + 2 * h, kListWidth - 4, 2 * h);
  // Bounds that are unchanged by the intersection lie wholly inside the two rows. Nothing
  // presented at all could pass this too, hence the check that follows.
  EXPECT_EQ(host_->MainWindow()->Presented().Bounds().Intersect(rows),
            host_->MainWindow()->Presented().Bounds());
  EXPECT_FALSE(host_->MainWindow()->Presented().IsEmpty());
  // Held as a copy, since the list is refilled and painted again before the two pictures are
  // compared.
  const sys::Surface moved = host_->MainWindow()->Screen();
  std::vector<std::string> order = kCountries;
  std::swap(order[2], order[3]);
  lb_->ResetContent();
  for (const std::string& name : order) lb_->AddString(name);
  lb_->SetCurSel(3);
  Pump();
  const sys::Surface fresh = host_->MainWindow()->Screen();
  for (int y = 0; y < fresh.Height(); ++y)
    for (int x = 0; x < fresh.Width(); ++x)
      ASSERT_EQ(moved.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace listbox_test
