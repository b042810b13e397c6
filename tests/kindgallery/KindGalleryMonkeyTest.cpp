// KindGallery under a stream of random input. The close button, its accelerator and Alt+F4 end
// the program by design, so the window refuses to close while the monkey runs and counts the
// attempts; it keeps running, reports nothing, and closes cleanly at the end.
#include <gtest/gtest.h>

#include "Monkey.h"
#include "Unit1.h"

namespace {

TEST(KindGalleryMonkey, KeepsRunningReportsNothingAndClosesCleanly) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  int closeAttempts = 0;
  bool mayClose = false;
  Form1->OnCloseQuery = [&](TObject*, bool& canClose) {
    ++closeAttempts;
    canClose = mayClose;
  };
  int clicks = 0;
  for (TBitBtn* b : {Form1->BitBtn1, Form1->BitBtn3, Form1->BitBtn8, Form1->BitBtn11,
                     Form1->BitBtn14, Form1->BitBtn16})
    b->OnClick = [&clicks](TObject*) { ++clicks; };

  ASSERT_TRUE(testing_support::RunMonkey(h, 20260302, 3000));

  EXPECT_GT(clicks, 0) << "the monkey never clicked a button: the input did not reach them";
  EXPECT_GT(closeAttempts, 0) << "the monkey never reached the close button or Alt+F4";
  EXPECT_FALSE(Form1->BitBtn12->Focused());
  mayClose = true;
  testing_support::CloseAndExpectCleanEnd(h);
}

}  // namespace
