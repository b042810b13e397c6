// Rules of the class library that need no window: moving list items, the spin button's layout,
// picture and caption placement, and rectangles from values far past any window.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ButtonLayout.h"
#include "Geometry.h"
#include "HeadlessHost.h"
#include "Spin.h"
#include "Strings.h"
#include "WindowSystem.h"

namespace {

// Copies the texts out in index order, so one comparison checks the count, the order and every
// text. The data attached to the items is left out, so a test that cares about it reads it with
// GetObject.
std::vector<std::string> Texts(const TStrings& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back(s.Get(i));
  return out;
}

// The second argument of Move is the index the item has afterwards, counted with the item already
// taken out: moving 0 to 3 in a, b, c, d gives b, c, d, a. The last row moves an item onto itself
// and must change nothing.
TEST(StringsMove, MovesTheTextWithItsDataAndKeepsEveryOtherItem) {
  const struct {
    int from, to;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 1, {"b", "a", "c", "d"}}, {1, 0, {"b", "a", "c", "d"}}, {0, 3, {"b", "c", "d", "a"}},
      {3, 0, {"d", "a", "b", "c"}}, {2, 2, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetStrings({"a", "b", "c", "d"});
    for (int i = 0; i < 4; ++i) list.PutObject(i, 100 + i);
    // Read before the move, because afterwards another item usually stands at this index. For 0 to
    // 3 the value is 100, expected at index 3.
    const std::intptr_t moved = list.GetObject(c.from);
    list.Move(c.from, c.to);
    EXPECT_EQ(Texts(list), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(list.GetObject(c.to), moved);
  }
}

// The first call has a good source and a bad target, so an implementation that took the item out
// before checking the target would lose "a". The second has a bad source.
TEST(StringsMove, AnIndexOutOfRangeIsAnErrorThatLosesNothing) {
  TStringList list;
  list.SetStrings({"a", "b"});
  EXPECT_THROW(list.Move(0, 5), EStringListError);
  EXPECT_THROW(list.Move(-1, 0), EStringListError);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
}

// Gives each test a window system on a headless host. The spin buttons are locals of the test
// body, so they are destroyed before the destructor shuts that system down.
class SpinLayout : public ::testing::Test {
 protected:
  SpinLayout() {
    sys::WindowSystem::Initialize(
        std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
  }
  ~SpinLayout() override { sys::WindowSystem::Shutdown(); }
};

// The upper half gets height / 2 rows, rounded down, and the lower half starts one row above that
// edge and runs to the bottom. Height 81 gives 0 to 40 and 39 to 81; height 1 leaves the upper
// half empty and starts the lower one at -1.
TEST_F(SpinLayout, SplitsTheHeightWithTheDownHalfOverlappingOneRow) {
  const struct {
    int width, height;
    sys::Rect up, down;
    int widthAfter;
  } cases[] = {
      {33, 81, {0, 0, 33, 40}, {0, 39, 33, 81}, 33},
      {33, 80, {0, 0, 33, 40}, {0, 39, 33, 80}, 33},
      {20, 25, {0, 0, 20, 12}, {0, 11, 20, 25}, 20},
      {10, 30, {0, 0, 15, 15}, {0, 14, 15, 30}, 15},  // raised to the least width
      {15, 1, {0, 0, 15, 0}, {0, -1, 15, 1}, 15},
  };
  for (const auto& c : cases) {
    TSpinButton spin(nullptr);
    spin.SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(spin.Width(), c.widthAfter);
    EXPECT_EQ(spin.UpButton()->BoundsRect(), c.up) << c.width << "x" << c.height;
    EXPECT_EQ(spin.DownButton()->BoundsRect(), c.down) << c.width << "x" << c.height;
  }
}

// Centring rounds a half up: a picture 33 high in 36 sits at 2. Without a caption the spacing is
// not added, so the caption point is 6 + 17.
TEST(ButtonLayout, CentresThePictureAloneAndPlacesItBesideTheCaption) {
  const struct {
    sys::Size content, glyph, text;
    TButtonLayout layout;
    // A value of -1 means automatic. In the last row 100 - 16 - 30 leaves 54, so margin and
    // spacing are 18 each and the caption starts at 18 + 16 + 18 = 52.
    int margin, spacing;
    sys::Point glyphAt, captionAt;
  } cases[] = {
      // A spin half's picture alone: inner 29 x 36 and 29 x 38.
      {{29, 36}, {17, 33}, {}, blGlyphLeft, -1, 4, {6, 2}, {6 + 17, 18}},
      {{29, 38}, {17, 33}, {}, blGlyphLeft, -1, 4, {6, 3}, {6 + 17, 19}},
      // A face cell in a 33 x 33 speed button.
      {{29, 29}, {18, 18}, {}, blGlyphLeft, -1, 4, {6, 6}, {6 + 18, 15}},
      // Fixed margin and spacing on each side.
      {{101, 21}, {16, 16}, {35, 13}, blGlyphLeft, 16, 19, {16, 3}, {51, 4}},
      {{101, 21}, {16, 16}, {35, 13}, blGlyphRight, 16, 19, {69, 3}, {15, 4}},
      {{29, 85}, {16, 16}, {20, 13}, blGlyphTop, 16, 19, {7, 16}, {5, 51}},
      {{29, 85}, {16, 16}, {20, 13}, blGlyphBottom, 16, 19, {7, 53}, {5, 21}},
      // Automatic margin and spacing: thirds of the room left.
      {{100, 20}, {16, 16}, {30, 10}, blGlyphLeft, -1, -1, {18, 2}, {52, 5}},
  };
  for (const auto& c : cases) {
    const ButtonPlacement p =
        PlaceGlyphAndCaption(c.content, c.glyph, c.text, c.layout, c.margin, c.spacing);
    EXPECT_EQ(p.glyph, c.glyphAt) << "layout " << c.layout;
    EXPECT_EQ(p.caption, c.captionAt) << "layout " << c.layout;
  }
}

// Each coordinate is held to -32767..32767 on its own, so a huge margin along one axis leaves the
// centring on the other as usual: 7 and 8 in the first row.
TEST(ButtonLayout, ValuesFarPastAnyButtonAddUpWithoutOverflowAndStayInTheCoordinateRange) {
  constexpr int kMin = INT_MIN, kMax = INT_MAX;
  constexpr sys::Point kLowest{-32767, -32767};
  const struct {
    sys::Size content, glyph, text;
    TButtonLayout layout;
    int margin, spacing;
    sys::Point glyphAt, captionAt;
  } cases[] = {
      {{29, 29}, {16, 16}, {20, 13}, blGlyphLeft, kMax, kMax, {32767, 7}, {32767, 8}},
      {{29, 29}, {16, 16}, {20, 13}, blGlyphRight, kMax, kMax, {-32767, 7}, {-32767, 8}},
      {{29, 29}, {}, {20, 13}, blGlyphRight, kMax, 0, {-32767, 15}, {-32767, 8}},
      {{kMin, kMin}, {kMax, kMax}, {kMax, kMax}, blGlyphTop, -1, -1, kLowest, kLowest},
      {{0, kMax}, {16, 16}, {kMax, 13}, blGlyphBottom, -1, 4, {-7, 32767}, {-32767, 32767}},
  };
  for (const auto& c : cases) {
    const ButtonPlacement p =
        PlaceGlyphAndCaption(c.content, c.glyph, c.text, c.layout, c.margin, c.spacing);
    EXPECT_EQ(p.glyph, c.glyphAt) << "layout " << c.layout << ", margin " << c.margin;
    EXPECT_EQ(p.caption, c.captionAt) << "layout " << c.layout << ", margin " << c.margin;
  }
}

// Only a far edge that passes the int range is held; the position stays as given. In the third row
// 5 + INT_MAX is held at INT_MAX, while -5 + INT_MAX fits as 2147483642. Negative sizes are kept,
// putting the far edge before the near one.
TEST(Geometry, ARectangleFromAPositionAndASizeHoldsItsFarEdgesWithinInt) {
  const struct {
    int x, y, w, h;
    sys::Rect expected;
  } cases[] = {
      {10, 20, 30, 40, {10, 20, 40, 60}},
      {INT_MAX, 2147483646, 1, 1, {INT_MAX, 2147483646, INT_MAX, INT_MAX}},
      {5, -5, INT_MAX, INT_MAX, {5, -5, INT_MAX, 2147483642}},
      {-5, 0, INT_MIN, -1, {-5, 0, INT_MIN, -1}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {INT_MIN, INT_MIN, -1, -1}},
  };
  for (const auto& c : cases) {
    const sys::Rect r = sys::Rect::FromSize(c.x, c.y, c.w, c.h);
    EXPECT_EQ(r, c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    // The width and height are the sizes given, or nearer zero where an edge was held.
    EXPECT_LE(std::abs(std::int64_t{r.Width()}), std::abs(std::int64_t{c.w}));
    // Both comparisons widen to 64 bits before taking the absolute value, since that of INT_MIN, a
    // width in the fourth row, does not fit in an int.
    EXPECT_LE(std::abs(std::int64_t{r.Height()}), std::abs(std::int64_t{c.h}));
  }
}

}  // namespace
