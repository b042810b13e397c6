// The scroll bar's geometry and hit-testing, as pure rules.
#include <gtest/gtest.h>

#include "ScrollBar.h"

namespace {

const sys::Rect kBar{102, 2, 118, 135};  // a list's bar: 16 x 133

TEST(ScrollBarLayout, ArrowsTroughAndProportionalThumb) {
  const sys::ScrollBarLayout l = sys::LayoutVScrollBar(kBar, {0, 29, 10, 0});
  EXPECT_EQ(l.upArrow, (sys::Rect{102, 2, 118, 18}));
  EXPECT_EQ(l.downArrow, (sys::Rect{102, 119, 118, 135}));
  EXPECT_EQ(l.trough, (sys::Rect{102, 18, 118, 119}));
  EXPECT_EQ(l.thumb, (sys::Rect{102, 18, 118, 51}));  // 101 * 10 / 30
  const sys::ScrollBarLayout end = sys::LayoutVScrollBar(kBar, {0, 29, 10, 20});
  EXPECT_EQ(end.thumb, (sys::Rect{102, 86, 118, 119}));
  // Positions past the last page are drawn at the end.
  EXPECT_EQ(sys::LayoutVScrollBar(kBar, {0, 29, 10, 50}).thumb, end.thumb);
}

TEST(ScrollBarLayout, EdgeCases) {
  // A thumb never gets smaller than its minimum.
  EXPECT_EQ(sys::LayoutVScrollBar(kBar, {0, 9999, 10, 0}).thumb.Height(), sys::kMinThumbHeight);
  // Nothing to scroll: no thumb.
  EXPECT_TRUE(sys::LayoutVScrollBar(kBar, {0, 9, 10, 0}).thumb.IsEmpty());
  EXPECT_TRUE(sys::LayoutVScrollBar(kBar, {0, -1, 10, 0}).thumb.IsEmpty());
  // A short bar halves its height between the arrows.
  const sys::ScrollBarLayout s = sys::LayoutVScrollBar({0, 0, 16, 21}, {0, 29, 10, 0});
  EXPECT_EQ(s.upArrow, (sys::Rect{0, 0, 16, 10}));
  EXPECT_EQ(s.downArrow, (sys::Rect{0, 11, 16, 21}));
  EXPECT_TRUE(s.thumb.IsEmpty());
  // A trough too short for the minimum thumb has none.
  EXPECT_TRUE(sys::LayoutVScrollBar({0, 0, 16, 38}, {0, 29, 10, 0}).thumb.IsEmpty());
  EXPECT_TRUE(sys::LayoutVScrollBar({0, 0, 16, 0}, {0, 29, 10, 0}).thumb.IsEmpty());
}

TEST(ScrollBarHitTest, Parts) {
  const sys::ScrollBarLayout l = sys::LayoutVScrollBar(kBar, {0, 29, 10, 9});  // thumb 48..81
  struct Case {
    sys::Point p;
    sys::ScrollPart part;
  } cases[] = {
      {{110, 2}, sys::ScrollPart::LineUp},     {{110, 17}, sys::ScrollPart::LineUp},
      {{110, 18}, sys::ScrollPart::PageUp},    {{110, 47}, sys::ScrollPart::PageUp},
      {{110, 48}, sys::ScrollPart::Thumb},     {{117, 80}, sys::ScrollPart::Thumb},
      {{102, 81}, sys::ScrollPart::PageDown},  {{110, 118}, sys::ScrollPart::PageDown},
      {{110, 119}, sys::ScrollPart::LineDown}, {{110, 134}, sys::ScrollPart::LineDown},
      {{110, 135}, sys::ScrollPart::None},     {{101, 60}, sys::ScrollPart::None},
      {{118, 60}, sys::ScrollPart::None},
  };
  ASSERT_EQ(l.thumb, (sys::Rect{102, 48, 118, 81}));
  for (const Case& c : cases)
    EXPECT_EQ(sys::HitTestVScrollBar(l, c.p), c.part) << c.p.x << "," << c.p.y;
}

TEST(ScrollBarThumb, PositionFromThumbTopRoundTrips) {
  for (int pos = 0; pos <= 20; ++pos) {
    const sys::ScrollRange range{0, 29, 10, pos};
    const sys::ScrollBarLayout l = sys::LayoutVScrollBar(kBar, range);
    EXPECT_EQ(sys::PosFromThumbTop(l, range, l.thumb.top), pos);
  }
  const sys::ScrollRange range{0, 29, 10, 0};
  const sys::ScrollBarLayout l = sys::LayoutVScrollBar(kBar, range);
  EXPECT_EQ(sys::PosFromThumbTop(l, range, -500), 0);
  EXPECT_EQ(sys::PosFromThumbTop(l, range, 500), 20);
}

}  // namespace
