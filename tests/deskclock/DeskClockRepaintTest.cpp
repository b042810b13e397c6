// DeskClock at 96, 120 and 144 dots per inch: its client-aligned label never calls for the
// window's scroll bars, and after a shrink, a growth and resizes of a pixel a full repaint changes
// nothing (no stale pixels).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "Unit1.h"

namespace {

class DeskClockRepaint : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { setenv("CLASSIC_DPI", std::to_string(GetParam()).c_str(), 1); }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }
};

TEST_P(DeskClockRepaint, NoBarAndNothingStaleThroughResizes) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const std::string what = "DeskClock at " + std::to_string(GetParam()) + " dpi";
  testing_support::ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, {200, 80}, what);
  EXPECT_FALSE(Form1->HorzScrollBarVisible());
  EXPECT_FALSE(Form1->VertScrollBarVisible());
}

INSTANTIATE_TEST_SUITE_P(Dpi, DeskClockRepaint, ::testing::Values(96, 120, 144));

}  // namespace
