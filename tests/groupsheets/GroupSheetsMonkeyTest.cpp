// GroupSheets under a stream of random input: it keeps running, each page control shows exactly
// its active sheet, and it closes cleanly.
#include <gtest/gtest.h>

#include "Monkey.h"
#include "Unit1.h"

namespace {

TEST(GroupSheetsMonkey, KeepsRunningShowsOneSheetPerPageControlAndClosesCleanly) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  // Both handlers add to these locals through references, so one total covers three page controls
  // and the other six of the check boxes.
  int pageChanges = 0, toggles = 0;
  for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3})
    pages->OnChange = [&pageChanges](TObject*) { ++pageChanges; };
  for (TCheckBox* box : {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3, Form1->CheckBox4,
                         Form1->CheckBox9, Form1->CheckBox12})
    box->OnClick = [&toggles](TObject*) { ++toggles; };

  ASSERT_TRUE(testing_support::RunMonkey(h, 20260302, 3000));

  // Without these two counts, a run whose input reached nothing would still pass the sheet checks
  // below.
  EXPECT_GT(pageChanges, 0) << "the monkey never changed a page: the input did not reach them";
  EXPECT_GT(toggles, 0) << "the monkey never toggled a check box";
  for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl3}) {
    // With no active page, a page control whose sheets are all hidden would satisfy the loop
    // below.
    ASSERT_NE(pages->ActivePage(), nullptr) << pages->Name();
    for (int i = 0; i < pages->PageCount(); ++i)
      EXPECT_EQ(pages->Pages(i)->Visible(), pages->Pages(i) == pages->ActivePage())
          << pages->Pages(i)->Name();
  }
  // Closing comes last because the checks above read the form's live controls.
  testing_support::CloseAndExpectCleanEnd(h);
}

}  // namespace
