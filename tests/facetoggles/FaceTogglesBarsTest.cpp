// FaceToggles at 96, 120 and 144 dots per inch on both hosts: where the grown panel needs the
// window's scroll bars, they show bar pixels from the first paint on, through a shrink, a scroll,
// a growth and resizes of a pixel, and a full repaint changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "Unit1.h"
#include "X11ProgramHarness.h"

namespace {

using testing_support::ExpectBarsAndNothingStaleThroughResizesAndScroll;

constexpr sys::Size kShrunk{160, 40};

class FaceTogglesBars : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { setenv("CLASSIC_DPI", std::to_string(GetParam()).c_str(), 1); }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }
  std::string What() const { return "FaceToggles at " + std::to_string(GetParam()) + " dpi"; }
};

TEST_P(FaceTogglesBars, OnTheHeadlessHost) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  // From 120 dpi on, the panel is taller than the client area.
  EXPECT_EQ(Form1->VertScrollBarVisible(), GetParam() > 96);
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
}

TEST_P(FaceTogglesBars, OnTheDesktopHost) {
  testing_support::X11ProgramHarness h;
  if (!h.Error().empty()) GTEST_SKIP() << h.Error();
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
}

INSTANTIATE_TEST_SUITE_P(Dpi, FaceTogglesBars, ::testing::Values(96, 120, 144));

}  // namespace
