// A surface's memory: rows a stride apart, room to spare kept through resizes (nothing moves and
// only the uncovered pixels are filled), copies that own compact rows, and the rule of how much
// room a window's surface keeps.
#include <gtest/gtest.h>

#include <vector>

#include "Surface.h"
#include "SurfaceCapacity.h"

namespace {

using sys::Size;
using sys::Surface;

// Each pixel names its place, so a row shifted or strided wrongly shows.
sys::Rgb Mark(int x, int y) {
  return static_cast<sys::Rgb>(y * 1000 + x);
}

void MarkAll(Surface& s) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, Mark(x, y));
}

// Pixels inside `kept` keep their marks, the others show `fill`.
void ExpectKeptAndFilled(const Surface& s, Size kept, sys::Rgb fill, const char* when) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const bool inside = x < kept.cx && y < kept.cy;
      ASSERT_EQ(s.Pixel(x, y), inside ? Mark(x, y) : fill) << when << " at " << x << "," << y;
    }
}

TEST(SurfaceMemory, ResizesWithinItsCapacityMoveNothingAndFillOnlyWhatTheyUncover) {
  Surface s;
  s.Resize(40, 30, 0x111111, {64, 48});
  EXPECT_EQ(s.Capacity(), (Size{64, 48}));
  EXPECT_EQ(s.Stride(), 64);
  MarkAll(s);
  const std::uint32_t* memory = s.Data();

  s.Resize(41, 30, 0x222222, {64, 48});  // one pixel wider
  EXPECT_EQ(s.Data(), memory);
  ExpectKeptAndFilled(s, {40, 30}, 0x222222, "grown by a column");

  MarkAll(s);
  s.Resize(20, 10, 0x333333, {64, 48});  // smaller: nothing to fill
  EXPECT_EQ(s.Data(), memory);
  ExpectKeptAndFilled(s, {20, 10}, 0, "shrunk");
  // What the smaller size cut off is filled when it is uncovered again, not shown stale.
  s.Resize(64, 48, 0x444444, {64, 48});
  EXPECT_EQ(s.Data(), memory);
  ExpectKeptAndFilled(s, {20, 10}, 0x444444, "grown to the capacity");
}

TEST(SurfaceMemory, ANewCapacityCopiesWhatStaysAndCopiesAreCompact) {
  Surface s;
  s.Resize(30, 20, 0, {32, 24});
  MarkAll(s);
  s.Resize(50, 25, 0x555555, {60, 30});
  EXPECT_EQ(s.Capacity(), (Size{60, 30}));
  ExpectKeptAndFilled(s, {30, 20}, 0x555555, "moved to more memory");

  MarkAll(s);
  const Surface copy = s;
  EXPECT_EQ(copy.Stride(), copy.Width());
  EXPECT_EQ(copy.Capacity(), (Size{50, 25}));
  ExpectKeptAndFilled(copy, {50, 25}, 0, "copied");

  // The plain resize gives compact rows again.
  s.Resize(10, 5, 0);
  EXPECT_EQ(s.Capacity(), (Size{10, 5}));
  ExpectKeptAndFilled(s, {10, 5}, 0, "made compact");
}

TEST(SurfaceMemory, AViewReadsRowsTheLendersStrideApart) {
  std::vector<std::uint32_t> memory(16 * 8, 0x777777);
  Surface s;
  s.View(memory.data(), 10, 6, {16, 8});
  EXPECT_TRUE(s.IsView());
  EXPECT_EQ(s.Stride(), 16);
  s.SetPixel(3, 2, 0x010203);
  EXPECT_EQ(memory[2 * 16 + 3], 0x010203u);
  s.FillOutside({8, 4}, 0x0000FF);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inSurface = x < 10 && y < 6, kept = x < 8 && y < 4;
      const std::uint32_t want = !inSurface ? 0x777777u
                                 : kept     ? (x == 3 && y == 2 ? 0x010203u : 0x777777u)
                                            : 0x0000FFu;
      ASSERT_EQ(memory[y * 16 + x], want) << x << "," << y;
    }
}

TEST(SurfaceCapacity, RoomToGrowIsAnEighthUpTo128PixelsWithinTheLimit) {
  const struct {
    Size wanted, limit, capacity;
  } cases[] = {
      {{362, 185}, {8192, 8192}, {407, 208}},     {{1920, 1080}, {8192, 8192}, {2048, 1208}},
      {{8150, 100}, {8192, 8192}, {8192, 112}},  // held to the limit
      {{8192, 8192}, {8192, 8192}, {8192, 8192}}, {{0, 5}, {8192, 8192}, {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted.cx << " x " << c.wanted.cy);
    EXPECT_EQ(sys::CapacityToGrow(c.wanted, c.limit), c.capacity);
  }
}

TEST(SurfaceCapacity, MemoryServesWhileItHoldsTheSizeAndIsAtMostFourTimesIt) {
  const struct {
    Size capacity, wanted;
    bool serves;
  } cases[] = {
      {{2048, 1208}, {1921, 1080}, true}, {{2048, 1208}, {2049, 1080}, false},  // too narrow
      {{2048, 1208}, {1024, 604}, true},                                        // a quarter
      {{2048, 1208}, {1023, 604}, false},                                       // less: given back
      {{407, 208}, {0, 0}, false},        {{0, 0}, {0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted.cx << " x " << c.wanted.cy << " in "
                                    << c.capacity.cx << " x " << c.capacity.cy);
    EXPECT_EQ(sys::CapacityServes(c.capacity, c.wanted), c.serves);
  }
}

}  // namespace
