// GroupSheets at 120 and 144 dots per inch: the controls grow with the window's font, and the
// page area grows with them, so that the rows of team names stay level and the group boxes fit
// their sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SheetsFixture.h"

namespace sheets_test {
namespace {

class GroupSheetsScaled : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    setenv("CLASSIC_DPI", std::to_string(GetParam()).c_str(), 1);
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
  }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }
  static int Top(TWinControl* c) { return c->Handle()->ClientOriginOnSurface().y; }
  static std::string Focused() {
    TWinControl* c = TWinControl::FromHandle(sys::GetFocus());
    return c ? c->Name() : "none";
  }

  testing_support::ProgramHarness h_;
};

TEST_P(GroupSheetsScaled, RowsStayLevelAndTheGroupBoxesFitTheirSheets) {
  EXPECT_EQ(Form1->Font()->Height(), GetParam() == 120 ? -14 : -17);
  EXPECT_EQ(Form1->Handle()->OuterSize(), (sys::Size{546, 458}));
  // Эквадор, on the first sheet, beside Польша of the window, as at 96 dots per inch.
  EXPECT_LE(std::abs(Top(Form1->CheckBox4) - Top(Form1->CheckBox3)), 1);
  for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3}) {
    SCOPED_TRACE(pages->Name());
    EXPECT_FALSE(sys::TabControlOf(pages->Handle())->HasScroller()) << "the tabs fit one row";
    for (int i = 0; i < pages->PageCount(); ++i) {
      TTabSheet* sheet = pages->Pages(i);
      pages->SetActivePage(sheet);
      EXPECT_EQ(sheet->Width(), pages->DisplayRect().Width());
      for (TControl* c : sheet->Controls())
        if (auto* box = dynamic_cast<TGroupBox*>(c)) {
          EXPECT_LE(box->Left() + box->Width(), sheet->Width()) << box->Name();
          EXPECT_LE(box->Top() + box->Height(), sheet->Height()) << box->Name();
        }
    }
  }
  EXPECT_TRUE(Form1->HorzScrollBarVisible() || Form1->VertScrollBarVisible());
}

// A window manager frames the window after it was shown, and its frame leaves another client
// size than the designed one: the scroll that brought the focused page control into view is made
// again for that size, so that the window shows what it would have shown had it opened at it.
TEST_P(GroupSheetsScaled, TheFirstFocusIsScrolledIntoViewAgainForTheWindowManagersFrame) {
  ASSERT_EQ(Focused(), "PageControl1");
  ASSERT_TRUE(Form1->HorzScrollBarVisible());
  const sys::Size framed{544, 433};  // openbox's frame is thinner than the designed one
  h_.ResizeClient(framed);
  // The least scroll from the start that shows the whole page control at this size.
  const int right = Form1->PageControl1->Left() + Form1->PageControl1->Width();
  const int unscrolledRight = right + Form1->HorzPosition();
  ASSERT_LE(Form1->PageControl1->Width(), Form1->ClientWidth());
  EXPECT_EQ(Form1->HorzPosition(), std::max(0, unscrolledRight - Form1->ClientWidth()));
  EXPECT_EQ(Form1->VertPosition(), 0);
  // Later resizes by the user leave the view where it is.
  const int scrolled = Form1->HorzPosition();
  h_.ResizeClient({framed.cx + 20, framed.cy});
  EXPECT_EQ(Form1->HorzPosition(),
            std::min(scrolled, Form1->ScrollRange().cx - Form1->ClientWidth()));
}

INSTANTIATE_TEST_SUITE_P(Dpi, GroupSheetsScaled, ::testing::Values(120, 144));

}  // namespace
}  // namespace sheets_test
