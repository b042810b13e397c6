// Keyboard: the movement keys of a single-selection list, and the first-letter search.
#include "ListBoxFixture.h"

namespace listbox_test {
namespace {

// Types keys into a focused list and compares what comes back: the selected index, the first
// visible index and the LBN_SELCHANGE notifications sent to the parent. The movement keys run from
// a table, where a row gives a start state, one key and the expected end state, and becomes one
// test. The separate tests below cover what a row cannot express: a caret out of view, the dialog
// code, the letter search, and the order of focus notifications.
struct KeyCase {
  const char* name;
  int count;
  int selected;  // start state; -1: nothing selected
  // Must be a position the list can hold, 0 to 20 for 30 items with 10 shown; the test asserts it
  // before the key is typed.
  int top;
  int key;
  int expectSelected;
  int expectTop;
  bool notifies;
};

// The list shows 10 whole items (133 / 13), so 30 items scroll and a page moves 9.
const KeyCase kKeyCases[] = {
    {"DownWithNothingSelected", 10, -1, 0, sys::VK_DOWN, 0, 0, true},
    {"UpWithNothingSelected", 10, -1, 0, sys::VK_UP, 0, 0, true},
    {"Down", 10, 3, 0, sys::VK_DOWN, 4, 0, true},
    {"Up", 10, 3, 0, sys::VK_UP, 2, 0, true},
    {"RightMovesLikeDown", 10, 3, 0, sys::VK_RIGHT, 4, 0, true},
    {"UpAtFirstStays", 10, 0, 0, sys::VK_UP, 0, 0, false},
    {"DownAtLastStays", 10, 9, 0, sys::VK_DOWN, 9, 0, false},
    {"Home", 10, 5, 0, sys::VK_HOME, 0, 0, true},
    {"End", 10, 5, 0, sys::VK_END, 9, 0, true},
    {"DownScrollsOneItem", 30, 9, 0, sys::VK_DOWN, 10, 1, true},
    {"UpScrollsBack", 30, 10, 10, sys::VK_UP, 9, 9, true},
    {"EndScrollsToLastPage", 30, -1, 0, sys::VK_END, 29, 20, true},
    {"HomeScrollsToTop", 30, 25, 20, sys::VK_HOME, 0, 0, true},
    {"PageDownFirstToLastVisible", 30, 0, 0, sys::VK_NEXT, 9, 0, true},
    {"PageDownWithNothingSelected", 30, -1, 0, sys::VK_NEXT, 9, 0, true},
    {"PageDownFromLastVisible", 30, 9, 0, sys::VK_NEXT, 18, 9, true},
    {"PageDownStopsAtEnd", 30, 28, 20, sys::VK_NEXT, 29, 20, true},
    {"PageUpFirstToTopItem", 30, 29, 20, sys::VK_PRIOR, 20, 20, true},
    {"PageUpFromTopItem", 30, 20, 20, sys::VK_PRIOR, 11, 11, true},
    {"PageUpStopsAtStart", 30, 3, 0, sys::VK_PRIOR, 0, 0, true},
    {"EmptyListIgnoresKeys", 0, -1, 0, sys::VK_DOWN, -1, 0, false},
    {"OtherKeysIgnored", 10, 3, 0, sys::VK_RETURN, 3, 0, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, MovesSelectionAndScrolls) {
  const KeyCase& c = GetParam();
  Fill(c.count);
  lb_->SetCurSel(c.selected);
  // After SetCurSel, because selecting an item can scroll it into view and would undo a top index
  // set earlier.
  lb_->SetTopIndex(c.top);
  ASSERT_EQ(lb_->GetTopIndex(), c.top);
  Focus();
  Type(c.key);
  EXPECT_EQ(lb_->GetCurSel(), c.expectSelected);
  EXPECT_EQ(lb_->GetTopIndex(), c.expectTop);
  EXPECT_EQ(Count(sys::LBN_SELCHANGE), c.notifies ? 1 : 0);
}

// The row name becomes the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, CaretScrolledOutOfViewComesBackWithArrow) {
  Fill(30);
  lb_->SetCurSel(2);
  lb_->SetTopIndex(15);
  Focus();
  Type(sys::VK_DOWN);
  EXPECT_EQ(lb_->GetCurSel(), 3);
  // Scrolled up just far enough: item 3 becomes the top row, and the old top, 15, is given up.
  EXPECT_EQ(lb_->GetTopIndex(), 3);
}

TEST_F(ListBoxTest, DialogCodeAsksForArrowsAndCharacters) {
  sys::Message m;
  m.id = sys::WM_GETDLGCODE;
  // Without these flags a dialog would take the arrows for moving between its controls.
  EXPECT_EQ(sys::SendMessageA(list_, m), sys::DLGC_WANTARROWS | sys::DLGC_WANTCHARS);
}

// First-letter search: case-insensitive over Latin and Cyrillic, continuing after the selection.
TEST_F(ListBoxTest, CharacterSelectsNextItemWithThatLetter) {
  Fill(10);
  lb_->AddString("irish");
  Focus();
  Type(0, U'д');
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "Дания");
  Type(0, U'И');
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "Ирландия");
  Type(0, U'и');
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "Исландия");
  Type(0, U'и');  // wraps around to the first match
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "Ирландия");
  Type(0, U'I');
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "irish");
  EXPECT_EQ(Count(sys::LBN_SELCHANGE), 5);
  Type(0, U'q');  // no match: the selection stays
  Type(sys::VK_BACK, U'\b');
  EXPECT_EQ(lb_->GetText(lb_->GetCurSel()), "irish");
  EXPECT_EQ(Count(sys::LBN_SELCHANGE), 5);
}

TEST_F(ListBoxTest, FocusChangesNotifyParent) {
  Fill(3);
  sys::SetFocus(list_);
  Pump();
  sys::SetFocus(top_);
  Pump();
  EXPECT_EQ(codes_, (std::vector<int>{sys::LBN_SETFOCUS, sys::LBN_KILLFOCUS}));
}

}  // namespace
}  // namespace listbox_test
