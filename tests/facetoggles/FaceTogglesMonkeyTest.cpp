// FaceToggles under a stream of random input: it keeps running, one button of the group stays
// latched, the push button and the disabled one never latch, and it closes cleanly.
#include <gtest/gtest.h>

#include "Monkey.h"
#include "Unit1.h"

namespace {

TEST(FaceTogglesMonkey, KeepsRunningKeepsOneLatchAndClosesCleanly) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  int latchMoves = 0;
  Form1->SpeedButton1->OnClick = [&latchMoves](TObject*) { ++latchMoves; };
  Form1->SpeedButton3->OnClick = [&latchMoves](TObject*) { ++latchMoves; };

  ASSERT_TRUE(testing_support::RunMonkey(h, 20260302, 3000));

  EXPECT_GT(latchMoves, 0) << "the monkey never latched a button: the input did not reach it";
  const int latched =
      Form1->SpeedButton1->Down() + Form1->SpeedButton2->Down() + Form1->SpeedButton3->Down();
  EXPECT_EQ(latched, 1);
  EXPECT_FALSE(Form1->SpeedButton4->Down());
  EXPECT_FALSE(Form1->SpeedButton5->Down());
  testing_support::CloseAndExpectCleanEnd(h);
}

}  // namespace
