// The shell's pure rules: the application title and the scaling arithmetic.
#include <gtest/gtest.h>

#include <climits>

#include "AppTitle.h"
#include "Scaling.h"

namespace {

// Checks pure functions against inputs with known results, without a window or host. DeriveTitle
// turns a program's path into its title; MulDivRound and ScaleBounds scale a value or a rectangle
// by m over d. The tests share no state, so they can run in any order.
TEST(AppTitle, TakesTheFileNameCutAtTheFirstFullStopLowerCasedAfterTheFirstLetter) {
  // Both kinds of path separator count, and letters outside ASCII are lower-cased too. The first
  // letter keeps its case, and a leading full stop leaves an empty title.
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/local/bin/ArrowPair", "Arrowpair"},
      {"C:\\Programs\\ArrowPair.exe", "Arrowpair"},
      {"/opt/ARROW.PAIR.exe", "Arrow"},
      {"arrowpair.exe", "arrowpair"},
      {"/x/Desk.Clock.exe", "Desk"},
      {"/x/DESKCLOCK", "Deskclock"},
      {"/x/ЧАСЫ.exe", "Часы"},
      {"/x/.hidden", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::DeriveTitle(c.path), c.title) << c.path;
}

// The lowest result is -INT_MAX, not INT_MIN, so INT_MIN * 1 / 1 comes out one higher and a result
// can always be negated.
TEST(Scaling, RoundsHalvesAwayFromZero) {
  const struct {
    int value, m, d, expected;
  } cases[] = {
      {-11, 120, 96, -14},  // -13.75
      {-11, 144, 96, -17},  // -16.5
      {10, 3, 4, 8},        // 7.5
      {-10, 3, 4, -8},
      {7, 1, 2, 4},  // 3.5
      {13, 13, 13, 13},
      {3, 1, -2, -2},  // -1.5
      {5, 7, 0, 5},    // no divisor: the value as it is
      // Products past int are taken whole; quotients past it are held at ±INT_MAX.
      {-11, 96, INT_MIN, 0},
      {INT_MAX, 2, 1, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, 1, 1, -INT_MAX},
      {INT_MIN, INT_MIN, 1, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN, -INT_MAX},
      {INT_MIN, 1, INT_MIN, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDivRound(c.value, c.m, c.d), c.expected) << c.value << "*" << c.m << "/" << c.d;
}

TEST(Scaling, ScalesEdgesSoThatAdjacentControlsStayAdjacent) {
  // Right and bottom edges are scaled, not the sizes: 16 / 13 of each edge.
  const ScaledBounds b = ScaleBounds(125, 32, 120, 137, 16, 13);
  EXPECT_EQ(b.left, 154);         // 153.8
  EXPECT_EQ(b.top, 39);           // 39.4
  EXPECT_EQ(b.width, 302 - 154);  // right 245 -> 301.5 -> 302
  EXPECT_EQ(b.height, 208 - 39);  // bottom 169 -> 208
  // The shared edge 40 scales to 49.2, so both controls meet at 49. The lower one ends at 81,
  // scaled to 100, and is 51 high; scaling its height of 41 alone would give 50.
  const ScaledBounds upper = ScaleBounds(0, 0, 33, 40, 16, 13);
  const ScaledBounds lower = ScaleBounds(0, 40, 33, 41, 16, 13);
  EXPECT_EQ(upper.top + upper.height, lower.top);
}

TEST(Scaling, EdgesAndSizesPastIntAreHeldAtItsEnds) {
  // Each edge is held before the size is taken. In the second row left stops at -INT_MAX and right
  // is (INT_MIN + INT_MAX) * 3 = -3, so the width is INT_MAX - 3. In the third both edges are
  // held, and their distance is held again.
  const struct {
    int left, top, width, height, m, d;
    ScaledBounds expected;
  } cases[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1, 1, {INT_MAX, INT_MAX, 0, 0}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, 1, {-INT_MAX, -INT_MAX, INT_MAX - 3, INT_MAX - 3}},
      {-1073741824, 0, INT_MAX, 1, 4, 1, {-INT_MAX, 0, INT_MAX, 4}},
      {32767, -32767, 32767, 32767, 13, INT_MIN, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const ScaledBounds b = ScaleBounds(c.left, c.top, c.width, c.height, c.m, c.d);
    EXPECT_EQ(b.left, c.expected.left) << c.left << " * " << c.m << " / " << c.d;
    EXPECT_EQ(b.top, c.expected.top) << c.top << " * " << c.m << " / " << c.d;
    EXPECT_EQ(b.width, c.expected.width) << c.width << " * " << c.m << " / " << c.d;
    EXPECT_EQ(b.height, c.expected.height) << c.height << " * " << c.m << " / " << c.d;
  }
}

}  // namespace
