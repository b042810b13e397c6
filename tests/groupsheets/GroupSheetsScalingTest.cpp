// GroupSheets at 120 and 144 dots per inch: the controls grow with the window's font, and the
// page area grows with them, so that the rows of team names stay level and the group boxes fit
// their sheets.
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Dpi, GroupSheetsScaled, ::testing::Values(120, 144));

}  // namespace
}  // namespace sheets_test
