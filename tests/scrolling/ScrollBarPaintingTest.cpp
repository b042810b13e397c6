// ArrowPair at 96, 120 and 144 dots per inch on both hosts: as first shown, shrunk, scrolled,
// grown and resized a pixel at a time, the window's bars show bar pixels wherever they stand,
// children never paint over them, and a full repaint changes nothing (no stale pixels).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "Unit1.h"
#include "X11ProgramHarness.h"

namespace {

using testing_support::ExpectBarsAndNothingStaleThroughResizesAndScroll;

// The window shrunk to 230 x 140 outside.
constexpr sys::Size kShrunk{222, 106};

class ArrowPairBars : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { setenv("CLASSIC_DPI", std::to_string(GetParam()).c_str(), 1); }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }
  std::string What() const { return "ArrowPair at " + std::to_string(GetParam()) + " dpi"; }
};

TEST_P(ArrowPairBars, OnTheHeadlessHost) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
}

TEST_P(ArrowPairBars, OnTheDesktopHost) {
  testing_support::X11ProgramHarness h;
  if (!h.Error().empty()) GTEST_SKIP() << h.Error();
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
}

INSTANTIATE_TEST_SUITE_P(Dpi, ArrowPairBars, ::testing::Values(96, 120, 144));

}  // namespace
