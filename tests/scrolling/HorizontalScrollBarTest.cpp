// The horizontal scroll bar: the vertical one turned on its side, part for part and pixel for
// pixel, with its own layout numbers and hit-testing.
#include <gtest/gtest.h>

#include <utility>

#include "Painter.h"
#include "ScrollBar.h"
#include "SysColors.h"

namespace {

sys::Rect Transposed(const sys::Rect& r) {
  return {r.top, r.left, r.bottom, r.right};
}

const sys::Rect kHBar{0, 169, 346, 185};  // a form's bottom bar beside a vertical one

TEST(HorizontalScrollBar, ArrowsTroughAndThumbAlongTheWidth) {
  const sys::ScrollBarLayout l = sys::LayoutHScrollBar(kHBar, {0, 472, 346, 0});
  EXPECT_EQ(l.kind, sys::ScrollBarKind::Horizontal);
  EXPECT_EQ(l.upArrow, (sys::Rect{0, 169, 16, 185}));
  EXPECT_EQ(l.downArrow, (sys::Rect{330, 169, 346, 185}));
  EXPECT_EQ(l.trough, (sys::Rect{16, 169, 330, 185}));
  EXPECT_EQ(l.thumb, (sys::Rect{16, 169, 245, 185}));  // 314 * 346 / 473
  // At the last position the thumb ends at the right arrow; beyond it, it stays there.
  const sys::ScrollBarLayout end = sys::LayoutHScrollBar(kHBar, {0, 472, 346, 127});
  EXPECT_EQ(end.thumb, (sys::Rect{101, 169, 330, 185}));
  EXPECT_EQ(sys::LayoutHScrollBar(kHBar, {0, 472, 346, 900}).thumb, end.thumb);
  // A bar narrower than two arrows splits its width between them.
  const sys::ScrollBarLayout narrow = sys::LayoutHScrollBar({0, 0, 21, 16}, {0, 99, 10, 0});
  EXPECT_EQ(narrow.upArrow, (sys::Rect{0, 0, 10, 16}));
  EXPECT_EQ(narrow.downArrow, (sys::Rect{11, 0, 21, 16}));
  EXPECT_TRUE(narrow.thumb.IsEmpty());
}

TEST(HorizontalScrollBar, HitTestingGoesByX) {
  const sys::ScrollBarLayout l = sys::LayoutHScrollBar(kHBar, {0, 472, 346, 60});
  ASSERT_FALSE(l.thumb.IsEmpty());
  const int y = 177;
  const std::pair<sys::Point, sys::ScrollPart> cases[] = {
      {{0, y}, sys::ScrollPart::LineUp},
      {{15, 184}, sys::ScrollPart::LineUp},
      {{l.thumb.left - 1, y}, sys::ScrollPart::PageUp},
      {{l.thumb.left, y}, sys::ScrollPart::Thumb},
      {{l.thumb.right - 1, 169}, sys::ScrollPart::Thumb},
      {{l.thumb.right, y}, sys::ScrollPart::PageDown},
      {{345, y}, sys::ScrollPart::LineDown},
      {{346, y}, sys::ScrollPart::None},  // the corner beside the bar
      {{100, 168}, sys::ScrollPart::None},
  };
  for (const auto& [p, part] : cases)
    EXPECT_EQ(sys::HitTestScrollBar(l, p), part) << p.x << "," << p.y;
}

TEST(HorizontalScrollBar, ThumbPositionRoundTripsAndClamps) {
  const sys::ScrollRange range{0, 472, 346, 0};
  // 127 positions over 85 pixels of travel: the thumb's place gives the position to within one.
  for (int pos : {0, 1, 50, 126, 127}) {
    sys::ScrollRange r = range;
    r.pos = pos;
    const sys::ScrollBarLayout l = sys::LayoutHScrollBar(kHBar, r);
    EXPECT_NEAR(sys::PosFromThumbStart(l, r, l.thumb.left), pos, 1);
  }
  const sys::ScrollBarLayout l = sys::LayoutHScrollBar(kHBar, range);
  EXPECT_EQ(sys::PosFromThumbStart(l, range, -100), 0);
  EXPECT_EQ(sys::PosFromThumbStart(l, range, 1000), 127);
}

// For every state, the horizontal bar is the vertical bar mirrored about the diagonal: the same
// rectangles transposed, the same part under transposed points, the same pixels.
class Transpose : public ::testing::TestWithParam<std::pair<sys::ScrollRange, sys::ScrollPart>> {};

TEST_P(Transpose, HorizontalIsTheVerticalBarOnItsSide) {
  const auto [range, pressed] = GetParam();
  const sys::Rect vBar{0, 0, 16, 120};
  const sys::ScrollBarLayout v = sys::LayoutVScrollBar(vBar, range);
  const sys::ScrollBarLayout h = sys::LayoutHScrollBar(Transposed(vBar), range);
  EXPECT_EQ(h.upArrow, Transposed(v.upArrow));
  EXPECT_EQ(h.downArrow, Transposed(v.downArrow));
  EXPECT_EQ(h.trough, Transposed(v.trough));
  EXPECT_EQ(h.thumb, Transposed(v.thumb));
  for (int along = 0; along < 120; ++along)
    for (int across : {0, 7, 15})
      ASSERT_EQ(sys::HitTestScrollBar(h, {along, across}),
                sys::HitTestScrollBar(v, {across, along}))
          << along;

  sys::Surface vs(16, 120, 0x123456), hs(120, 16, 0x123456);
  sys::Painter vp(vs), hp(hs);
  sys::DrawScrollBar(vp, v, pressed);
  sys::DrawScrollBar(hp, h, pressed);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(hs.Pixel(y, x), vs.Pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    States, Transpose,
    ::testing::Values(std::pair{sys::ScrollRange{0, 99, 30, 0}, sys::ScrollPart::None},
                      std::pair{sys::ScrollRange{0, 99, 30, 40}, sys::ScrollPart::LineUp},
                      std::pair{sys::ScrollRange{0, 99, 30, 40}, sys::ScrollPart::LineDown},
                      std::pair{sys::ScrollRange{0, 99, 30, 40}, sys::ScrollPart::PageUp},
                      std::pair{sys::ScrollRange{0, 99, 30, 70}, sys::ScrollPart::PageDown},
                      std::pair{sys::ScrollRange{0, 9, 30, 0}, sys::ScrollPart::None}));

TEST(HorizontalScrollBar, ArrowsPointLeftAndRight) {
  const sys::ScrollBarLayout l = sys::LayoutHScrollBar({0, 0, 100, 16}, {0, 99, 30, 0});
  sys::Surface s(100, 16);
  sys::Painter p(s);
  sys::DrawScrollBar(p, l, sys::ScrollPart::None);
  const sys::Rgb ink = sys::GetSysColor(sys::COLOR_BTNTEXT);
  // Black pixels per column inside an arrow button: growing towards its base.
  auto inkInColumn = [&](int x) {
    int n = 0;
    for (int y = 0; y < 16; ++y) n += s.Pixel(x, y) == ink;
    return n;
  };
  int leftTip = -1, rightTip = -1;
  for (int x = 0; x < 16 && leftTip < 0; ++x)
    if (inkInColumn(x)) leftTip = x;
  for (int x = 99; x >= 84 && rightTip < 0; --x)
    if (inkInColumn(x)) rightTip = x;
  ASSERT_GE(leftTip, 0);
  ASSERT_GE(rightTip, 0);
  EXPECT_EQ(inkInColumn(leftTip), 1);
  EXPECT_GT(inkInColumn(leftTip + 3), inkInColumn(leftTip + 1));
  EXPECT_EQ(inkInColumn(rightTip), 1);
  EXPECT_GT(inkInColumn(rightTip - 3), inkInColumn(rightTip - 1));
}

}  // namespace
