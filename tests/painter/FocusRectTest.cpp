// The dotted focus rectangle: which pixels it inverts, for rectangles inside the surface and for
// rectangles far larger than it (a list item as wide as a hostile description makes it), whose
// drawing must cost what the visible part costs.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Painter.h"

namespace {

constexpr int kSide = 16;

// The pixels of a white surface that drawing `r` turned black.
std::set<std::pair<int, int>> Inverted(const sys::Rect& r) {
  sys::Surface s(kSide, kSide, 0xFFFFFF);
  sys::Painter p(s);
  p.DrawFocusRect(r);
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (s.Pixel(x, y) == 0) out.insert({x, y});
  return out;
}

// What the outline of `r` inverts on the surface: every other pixel, counted from its corner.
std::set<std::pair<int, int>> Expected(const sys::Rect& r) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool onOutline = (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1) &&
                             x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      const long long fromCorner = static_cast<long long>(x) - r.left + y - r.top;
      if (onOutline && fromCorner % 2 == 0) out.insert({x, y});
    }
  return out;
}

TEST(FocusRect, InvertsEveryOtherPixelOfTheOutlineFromItsCorner) {
  const sys::Rect cases[] = {
      {2, 3, 12, 10},                            // inside
      {5, 5, 6, 6},                              // one pixel
      {1, 4, 15, 5},                             // one row
      {-3, -2, 9, 11},                           // past the top-left corner
      {2, 3, 2'000'000'000, 2'000'000'000},      // far past the bottom-right corner
      {-1'000'000'001, 5, 1'000'000'000, 9},     // far past both sides, odd corner
      {7, -2'000'000'000, 9, 2'000'000'000},     // far past the top and the bottom
      {-2'000'000'000, -2'000'000'000, 20, 20},  // all but the far corner beyond the surface
  };
  for (const sys::Rect& r : cases) {
    EXPECT_EQ(Inverted(r), Expected(r))
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

}  // namespace
