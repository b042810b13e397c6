// A window's scale on Wayland: the dots per inch it lays out at, the sizes its buffers take so
// that a whole number of surface coordinates shows them, and the scale read from an output.
#include <gtest/gtest.h>

#include "SurfaceScale.h"
#include "WaylandOutputs.h"

namespace {

using sys::Size;
using sys::wayland::OutputScale;
using sys::wayland::SurfaceScale;

TEST(SurfaceScaleTest, WholeAndFractionalScales) {
  struct Case {
    SurfaceScale scale;
    int dpi, bufferScale, ceiling;
    bool fraction;
  };
  const Case cases[] = {
      {SurfaceScale(), 96, 1, 1, false},
      {SurfaceScale::Whole(2), 192, 2, 2, false},
      {SurfaceScale::Fraction(240), 192, 2, 2, false},  // a whole scale said in 120ths
      {SurfaceScale::Fraction(150), 120, 1, 2, true},
      {SurfaceScale::Fraction(180), 144, 1, 2, true},
      {SurfaceScale::Fraction(210), 168, 1, 2, true},
      {SurfaceScale::Fraction(0), 96, 1, 1, false},  // nonsense is taken as no scale
      {SurfaceScale::Whole(-3), 96, 1, 1, false},
      {SurfaceScale::Fraction(1 << 30), 960, 10, 10, false},  // no output is that dense
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale.Per120());
    EXPECT_EQ(c.scale.Dpi(), c.dpi);
    EXPECT_EQ(c.scale.BufferScale(), c.bufferScale);
    EXPECT_EQ(c.scale.Ceiling(), c.ceiling);
    EXPECT_EQ(c.scale.IsFraction(), c.fraction);
  }
}

TEST(SurfaceScaleTest, BufferSizesAreShownByWholeCoordinates) {
  // Every size a buffer is given must come back from its coordinates unchanged, or the compositor
  // stretches it; and it is the least such size, so the window grows by no more than it must.
  for (const int per120 : {120, 150, 180, 210, 240, 300}) {
    const SurfaceScale scale = SurfaceScale::Fraction(per120);
    for (int pixels = 1; pixels < 2000; ++pixels) {
      const Size exact = scale.Exact(Size{pixels, pixels});
      ASSERT_GE(exact.cx, pixels) << per120;
      ASSERT_EQ(scale.ToPixels(scale.ToCoordinates(exact.cx)), exact.cx) << per120 << " " << pixels;
      for (int smaller = pixels; smaller < exact.cx; ++smaller)
        ASSERT_NE(scale.ToPixels(scale.ToCoordinates(smaller)), smaller) << per120;
    }
  }
  // A whole scale of 2: even sizes, as before fractions.
  EXPECT_EQ(SurfaceScale::Whole(2).Exact(Size{370, 219}), (Size{370, 220}));
  EXPECT_EQ(SurfaceScale::Fraction(180).ToCoordinates(Size{363, 219}), (Size{242, 146}));
  // A compositor's size in coordinates, even the largest, gives pixels that come back to it.
  const SurfaceScale big = SurfaceScale::Fraction(1200);
  EXPECT_EQ(big.ToCoordinates(big.ToPixels(32767)), 32767);
  EXPECT_DOUBLE_EQ(SurfaceScale::Fraction(180).ToPixels(10.5), 15.75);
}

TEST(SurfaceScaleTest, OutputScaleFromItsModeAndLogicalSize) {
  struct Case {
    int whole;
    Size mode, logical;
    bool fractions;
    int per120;
  };
  const Case cases[] = {
      {2, {1536, 1152}, {1024, 768}, true, 180},   // 1.5, the whole scale rounded up
      {2, {1536, 1152}, {1024, 768}, false, 240},  // no fractions offered: the whole scale
      {2, {1152, 1536}, {1024, 768}, true, 180},   // a turned output reports its mode unturned
      {1, {2560, 1440}, {2048, 1152}, true, 150},  // 1.25
      {2, {3840, 2160}, {1920, 1080}, true, 240},
      {1, {800, 600}, {}, true, 120},        // no xdg-output: the whole scale
      {3, {}, {1024, 768}, true, 360},       // no mode yet
      {1, {100000, 1}, {1, 1}, true, 1200},  // a hostile compositor's sizes are bounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.per120);
    EXPECT_EQ(OutputScale(c.whole, c.mode, c.logical, c.fractions).Per120(), c.per120);
  }
}

}  // namespace
