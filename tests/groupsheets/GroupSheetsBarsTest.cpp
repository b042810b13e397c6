// GroupSheets at 96, 120 and 144 dots per inch on both hosts: through a shrink that brings the
// window's scroll bars over its controls, a scroll, a growth that takes them away again, resizes of
// a pixel and a run of sizes one after another, the bars show bar pixels and a full repaint changes
// nothing: what lay under a bar is painted by every control there once the bar goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "Unit1.h"
#include "X11ProgramHarness.h"

namespace {

using testing_support::ExpectBarsAndNothingStaleThroughResizesAndScroll;
using testing_support::ExpectBarsAndNothingStaleThroughSizes;

constexpr sys::Size kShrunk{230, 120};

class GroupSheetsBars : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { setenv("CLASSIC_DPI", std::to_string(GetParam()).c_str(), 1); }
  void TearDown() override { unsetenv("CLASSIC_DPI"); }
  std::string What() const { return "GroupSheets at " + std::to_string(GetParam()) + " dpi"; }
};

TEST_P(GroupSheetsBars, OnTheHeadlessHost) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
  ExpectBarsAndNothingStaleThroughSizes(h, *Form1, static_cast<unsigned>(GetParam()), What());
}

TEST_P(GroupSheetsBars, OnTheDesktopHost) {
  testing_support::X11ProgramHarness h;
  if (!h.Error().empty()) GTEST_SKIP() << h.Error();
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ExpectBarsAndNothingStaleThroughResizesAndScroll(h, *Form1, kShrunk, What());
  ExpectBarsAndNothingStaleThroughSizes(h, *Form1, static_cast<unsigned>(GetParam()), What());
}

INSTANTIATE_TEST_SUITE_P(Dpi, GroupSheetsBars, ::testing::Values(96, 120, 144));

}  // namespace
