// The classic frame's pixels: the caption colours, the edges, the boxes and their pictures, the
// icon, the caption text cut to its room, and the client area left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ClassicFrame.h"
#include "FrameColors.h"
#include "Surface.h"

namespace {

using sys::Point;
using sys::Rect;
using sys::Rgb;
using sys::Surface;
using sys::wayland::FramePart;
using sys::wayland::FrameState;

constexpr Rgb kUntouched = 0x123456;

// A 32-pixel icon, red in its top-left quarter, blue elsewhere, its bottom-right 2 x 2 pixels
// clear.
std::vector<sys::IconImage> QuarterIcon() {
  sys::IconImage image{32, std::vector<std::uint32_t>(32 * 32, 0xFF0000FF)};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.argb[y * 32 + x] = 0xFFFF0000;
  for (int y = 30; y < 32; ++y)
    for (int x = 30; x < 32; ++x) image.argb[y * 32 + x] = 0;
  return {image};
}

class ClassicFramePaint : public ::testing::Test {
 protected:
  ClassicFramePaint() {
    state_.outer = {300, 200};
    state_.caption = "Frame";
    state_.icons = &icons_;
  }
  Surface Paint() const {
    Surface s(state_.outer.cx, state_.outer.cy, kUntouched);
    PaintClassicFrame(s, state_);
    return s;
  }
  Rect PartRect(FramePart part) const { return ClassicFramePartRect(state_, part); }
  // The pixels of `r` that have colour `c`, relative to its top-left corner.
  static std::vector<Point> PixelsOf(const Surface& s, const Rect& r, Rgb c) {
    std::vector<Point> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.Pixel(x, y) == c) out.push_back({x - r.left, y - r.top});
    return out;
  }

  std::vector<sys::IconImage> icons_ = QuarterIcon();
  FrameState state_;
};

TEST_F(ClassicFramePaint, CaptionBarInTheActiveOrInactiveColours) {
  // Between the caption text and the boxes the bar shows its colour alone.
  const Point free{200, 6};
  const Rect text{26, 4, 120, 29};
  Surface active = Paint();
  EXPECT_EQ(active.Pixel(free.x, free.y), sys::wayland::kActiveCaption);
  EXPECT_FALSE(PixelsOf(active, text, sys::wayland::kCaptionText).empty());
  state_.active = false;
  Surface inactive = Paint();
  EXPECT_EQ(inactive.Pixel(free.x, free.y), sys::wayland::kInactiveCaption);
  EXPECT_TRUE(PixelsOf(inactive, text, sys::wayland::kCaptionText).empty());
  EXPECT_FALSE(PixelsOf(inactive, text, sys::wayland::kInactiveCaptionText).empty());
}

TEST_F(ClassicFramePaint, ClientAreaLeftAsItWasAndTheFrameCoveredWhole) {
  for (bool maximized : {false, true}) {
    state_.maximized = maximized;
    const sys::wayland::FrameInsets in = ClassicFrameInsets(state_);
    const Rect client{in.left, in.top, 300 - in.right, 200 - in.bottom};
    const Surface s = Paint();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        ASSERT_EQ(s.Pixel(x, y) == kUntouched, client.Contains({x, y}))
            << x << "," << y << (maximized ? " maximized" : "");
  }
}

TEST_F(ClassicFramePaint, RaisedWindowEdge) {
  const Surface s = Paint();
  EXPECT_EQ(s.Pixel(0, 0), sys::wayland::k3DLight);
  EXPECT_EQ(s.Pixel(1, 1), sys::wayland::kButtonHighlight);
  EXPECT_EQ(s.Pixel(299, 199), sys::wayland::k3DDarkShadow);
  EXPECT_EQ(s.Pixel(298, 198), sys::wayland::kButtonShadow);
  EXPECT_EQ(s.Pixel(2, 100), sys::wayland::kButtonFace);
  EXPECT_EQ(s.Pixel(150, 29), sys::wayland::kButtonFace);  // the line under the caption bar
}

TEST_F(ClassicFramePaint, CloseBoxShowsItsCross) {
  const Surface s = Paint();
  const Rect close = PartRect(FramePart::CloseBox);
  const std::vector<Point> ink = PixelsOf(s, close, sys::wayland::kButtonText);
  // Seven rows of two strokes two pixels wide, which meet in the middle row.
  ASSERT_EQ(ink.size(), 26u);
  // The strokes cross: the diagonals' ends and the middle are inked.
  for (Point p : {Point{4, 3}, Point{11, 3}, Point{7, 6}, Point{8, 6}, Point{4, 9}, Point{11, 9}})
    EXPECT_NE(std::find(ink.begin(), ink.end(), p), ink.end()) << p.x << "," << p.y;
  EXPECT_EQ(s.Pixel(close.left, close.top), sys::wayland::kButtonHighlight);
}

TEST_F(ClassicFramePaint, PushedBoxSunkenWithItsPictureMoved) {
  const Rect close = PartRect(FramePart::CloseBox);
  const std::vector<Point> up = PixelsOf(Paint(), close, sys::wayland::kButtonText);
  state_.pushed = FramePart::CloseBox;
  const Surface pushed = Paint();
  const Rgb corner = pushed.Pixel(close.left, close.top);
  EXPECT_TRUE(corner == sys::wayland::kButtonShadow || corner == sys::wayland::k3DDarkShadow);
  EXPECT_EQ(pushed.Pixel(close.right - 1, close.bottom - 1), sys::wayland::kButtonHighlight);
  std::vector<Point> moved;
  for (Point p : up) moved.push_back({p.x + 1, p.y + 1});
  EXPECT_EQ(PixelsOf(pushed, close, sys::wayland::kButtonText), moved);
  // The other boxes stay raised.
  const Rect max = PartRect(FramePart::MaximizeBox);
  EXPECT_EQ(pushed.Pixel(max.left, max.top), sys::wayland::kButtonHighlight);
}

TEST_F(ClassicFramePaint, MaximizedWindowShowsRestore) {
  const auto picture = [this] {
    const Rect box = PartRect(FramePart::MaximizeBox);
    return PixelsOf(Paint(), box, sys::wayland::kButtonText);
  };
  const std::vector<Point> maximize = picture();
  state_.maximized = true;
  const std::vector<Point> restore = picture();
  EXPECT_FALSE(maximize.empty());
  EXPECT_FALSE(restore.empty());
  EXPECT_NE(maximize, restore);
  // Restore's two windows: the back one's top-right and the front one's bottom-left.
  EXPECT_NE(std::find(restore.begin(), restore.end(), Point{10, 2}), restore.end());
  EXPECT_NE(std::find(restore.begin(), restore.end(), Point{3, 10}), restore.end());
  EXPECT_EQ(std::find(restore.begin(), restore.end(), Point{3, 2}), restore.end());
}

TEST_F(ClassicFramePaint, FixedWindowDrawsOnlyTheCloseBox) {
  state_.sizeable = false;
  const Surface s = Paint();
  // Where a sizeable window's maximize box would be, the caption colour.
  const Rect close = PartRect(FramePart::CloseBox);
  EXPECT_EQ(s.Pixel(close.left - 10, close.top + 5), sys::wayland::kActiveCaption);
  EXPECT_EQ(PixelsOf(s, close, sys::wayland::kButtonText).size(), 26u);
}

TEST_F(ClassicFramePaint, IconScaledToTheSmallSize) {
  const Rect icon = PartRect(FramePart::SystemMenu);
  ASSERT_EQ(icon.Width(), 16);
  const Surface s = Paint();
  EXPECT_EQ(s.Pixel(icon.left, icon.top), 0xFF0000u);
  EXPECT_EQ(s.Pixel(icon.left + 7, icon.top + 7), 0xFF0000u);
  EXPECT_EQ(s.Pixel(icon.left + 8, icon.top + 7), 0x0000FFu);
  EXPECT_EQ(s.Pixel(icon.left + 7, icon.top + 8), 0x0000FFu);
  // Its clear pixel shows the caption bar.
  EXPECT_EQ(s.Pixel(icon.right - 1, icon.bottom - 1), sys::wayland::kActiveCaption);
}

TEST_F(ClassicFramePaint, LongCaptionStopsBeforeTheBoxes) {
  const Surface shortOne = Paint();
  state_.caption = std::string(200, 'W');
  const Surface longOne = Paint();
  const Rect min = PartRect(FramePart::MinimizeBox);
  const Rect boxes{min.left - 3, 4, 296, 29};
  for (int y = boxes.top; y < boxes.bottom; ++y)
    for (int x = boxes.left; x < boxes.right; ++x)
      ASSERT_EQ(longOne.Pixel(x, y), shortOne.Pixel(x, y)) << x << "," << y;
  // The text runs up to that gap.
  EXPECT_FALSE(
      PixelsOf(longOne, {min.left - 30, 4, min.left - 3, 29}, sys::wayland::kCaptionText).empty());
}

}  // namespace
