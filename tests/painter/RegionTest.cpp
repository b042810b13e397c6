// Regions against the plainest model of a set of pixels: a table of operations, each compared
// pixel for pixel with a brute-force set, with the banded list checked for its one form; then
// seeded random sequences of every operation, compared the same way after each step.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Region.h"

namespace {

using sys::Point;
using sys::Rect;
using sys::Region;

// Every operation works inside this area, with some room around it for offsets.
constexpr int kLow = -12, kHigh = 44;

using Pixels = std::set<std::pair<int, int>>;

// The model side of every comparison: a rectangle becomes the set of its pixels. Right and bottom
// are excluded, so {0, 0, 4, 4} and {4, 0, 9, 4} share none, and a rectangle with no width or a
// negative one gives an empty set. The cost grows with the area, which is why the cases use small
// coordinates.
Pixels PixelsOf(const Rect& r) {
  Pixels p;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) p.insert({x, y});
  return p;
}

// Takes its first set by value and returns the changed copy, so the caller's set stays as it was
// until the result is assigned.
Pixels Unite(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}
// Erasing a pixel that is not in the set does nothing, so the second set may reach beyond the
// first.
Pixels Remove(Pixels a, const Pixels& b) {
  for (const auto& p : b) a.erase(p);
  return a;
}
Pixels Keep(const Pixels& a, const Pixels& b) {
  Pixels out;
  for (const auto& p : a)
    if (b.count(p)) out.insert(p);
  return out;
}

// Gives lists of rectangles as text, so that a failed comparison shows coordinates; an empty list
// gives an empty string.
std::string Describe(const std::vector<Rect>& rects) {
  std::ostringstream out;
  for (const Rect& r : rects)
    out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "} ";
  return out.str();
}

// The banded form: bands top to bottom, spans of a band left to right with gaps between them, and
// no two touching bands with the same spans.
void ExpectBanded(const Region& region) {
  const std::vector<Rect>& rects = region.Rects();
  // Indices of the band before the current one: its first rectangle and one past its last. A band
  // has at least one rectangle, so a previousEnd of 0 means there is no earlier band.
  std::size_t previous = 0, previousEnd = 0;
  // Each round handles one whole band and then jumps to its end, so the loop header has no
  // increment.
  for (std::size_t i = 0; i < rects.size();) {
    std::size_t end = i;
    // A band is the run of rectangles with one top; all of them must share the bottom too.
    for (; end < rects.size() && rects[end].top == rects[i].top; ++end) {
      ASSERT_FALSE(rects[end].IsEmpty()) << Describe(rects);
      ASSERT_EQ(rects[end].bottom, rects[i].bottom) << Describe(rects);
      if (end > i) {
        // Strictly less, because spans that touch, such as 0 to 4 and 4 to 9, must already be one
        // span.
        ASSERT_LT(rects[end - 1].right, rects[end].left) << Describe(rects);
      }
    }
    if (previousEnd > 0) {
      ASSERT_GE(rects[i].top, rects[previous].bottom) << "bands overlap: " << Describe(rects);
      // Two bands may touch only if their spans differ. {0, 0, 10, 5} above {0, 5, 15, 10} passes:
      // the bands meet at 5 and have one span each, but the right edges are 10 and 15.
      bool same = rects[previous].bottom == rects[i].top && end - i == previousEnd - previous;
      for (std::size_t k = 0; same && k < end - i; ++k)
        same = rects[i + k].left == rects[previous + k].left &&
               rects[i + k].right == rects[previous + k].right;
      ASSERT_FALSE(same) << "touching bands with the same spans: " << Describe(rects);
    }
    previous = i;
    previousEnd = end;
    i = end;
  }
}

// The region holds exactly `expected`, by every way of asking it.
void ExpectSame(const Region& region, const Pixels& expected, const std::string& where) {
  SCOPED_TRACE(where);
  // A fatal failure in there leaves only that helper, so the pixel comparisons below still run and
  // add their own messages.
  ExpectBanded(region);
  Pixels listed;
  long area = 0;
  for (const Rect& r : region.Rects()) {
    // The areas are summed apart from the set, which drops duplicates. Two 2 by 2 rectangles
    // sharing one pixel would give an area of 8 but only 7 pixels.
    area += static_cast<long>(r.Width()) * r.Height();
    const Pixels p = PixelsOf(r);
    listed.insert(p.begin(), p.end());
  }
  EXPECT_EQ(area, static_cast<long>(listed.size())) << "rectangles overlap";
  EXPECT_EQ(listed, expected) << Describe(region.Rects());
  EXPECT_EQ(region.IsEmpty(), expected.empty());
  // Grown one pixel at a time from a default Rect, so with no pixels it stays the default, and an
  // empty region must report the same.
  Rect bounds;
  for (const auto& [x, y] : expected) bounds = bounds.Union({x, y, x + 1, y + 1});
  EXPECT_EQ(region.Bounds(), bounds);
  // Contains is asked on a coarse grid only, every third row and second column, starting two
  // pixels outside the area so that misses are tested as well.
  for (int y = kLow - 2; y < kHigh + 2; y += 3)
    for (int x = kLow - 2; x < kHigh + 2; x += 2)
      ASSERT_EQ(region.Contains({x, y}), expected.count({x, y}) == 1) << x << "," << y;
}

// A region that has not been read since its last change, like the one under test: reading it is
// what sorts waiting rectangles in.
Region Copy(const Region& r) {
  return r;
}

// The queries that read a part of the region, for one probe rectangle.
void ExpectPartsOf(const Region& region, const Pixels& expected, const Rect& probe) {
  SCOPED_TRACE("probe " + Describe({probe}));
  const Pixels inside = Keep(expected, PixelsOf(probe));
  // Every query gets its own copy, so none of them works on what an earlier one has read.
  EXPECT_EQ(Copy(region).Intersects(probe), !inside.empty());
  Pixels parts;
  Copy(region).ForEachPartOf(probe, [&](const Rect& r) {
    const Pixels p = PixelsOf(r);
    // The insertion reports false for a pixel already seen, which catches parts that overlap.
    for (const auto& px : p) EXPECT_TRUE(parts.insert(px).second) << "part visited twice";
  });
  // Equality also proves that the parts are cut to the probe: a rectangle handed over whole would
  // bring in pixels from outside it.
  EXPECT_EQ(parts, inside);
  ExpectSame(Copy(region).Clipped(probe), inside, "Clipped");
}

// One operation as data, so that the table and the random test can share Apply. The rectangle
// forms read rects[0] and need exactly one entry; Offset, Clear and Read leave the list empty, and
// only Offset uses the offset.
struct Step {
  // Read: asks for the list, which joins rectangles waiting to be sorted in.
  enum Kind {
    Add,
    AddRegion,
    Subtract,
    SubtractRegion,
    Intersect,
    IntersectRegion,
    Offset,
    Clear,
    Read
  };
  Kind kind;
  std::vector<Rect> rects;  // one for the rectangle forms; the other region's for the others
  Point offset{};
};

// Builds the region by single additions, whereas Region::FromRects takes the whole list at once.
// Apply uses this one for adding and intersecting and FromRects for subtracting, so both ways of
// building are exercised.
Region RegionOf(const std::vector<Rect>& rects) {
  Region r;
  for (const Rect& x : rects) r.Add(x);
  return r;
}

Pixels PixelsOfAll(const std::vector<Rect>& rects) {
  Pixels p;
  for (const Rect& r : rects) p = Unite(p, PixelsOf(r));
  return p;
}

// Applies a step to both the region and its model.
void Apply(const Step& s, Region& region, Pixels& model) {
  switch (s.kind) {
    case Step::Add:
      region.Add(s.rects[0]);
      model = Unite(model, PixelsOf(s.rects[0]));
      break;
    case Step::AddRegion:
      region.Add(RegionOf(s.rects));
      model = Unite(model, PixelsOfAll(s.rects));
      break;
    case Step::Subtract:
      region.Subtract(s.rects[0]);
      model = Remove(model, PixelsOf(s.rects[0]));
      break;
    case Step::SubtractRegion:
      // The rectangles of the list may overlap, as the arms of the cross in the table do; the
      // model removes their union.
      region.Subtract(Region::FromRects(s.rects));
      model = Remove(model, PixelsOfAll(s.rects));
      break;
    case Step::Intersect:
      region.Intersect(s.rects[0]);
      model = Keep(model, PixelsOf(s.rects[0]));
      break;
    case Step::IntersectRegion:
      region.Intersect(RegionOf(s.rects));
      model = Keep(model, PixelsOfAll(s.rects));
      break;
    case Step::Offset: {
      region.Offset(s.offset.x, s.offset.y);
      // The moved pixels go into a new set because the elements of a std::set cannot be changed in
      // place.
      Pixels moved;
      for (const auto& [x, y] : model) moved.insert({x + s.offset.x, y + s.offset.y});
      model = moved;
      break;
    }
    case Step::Clear:
      region.Clear();
      model.clear();
      break;
    case Step::Read:
      // Only the reading matters here: the result is dropped and the model stays as it is, since
      // reading must not change which pixels are held.
      region.Rects();
      break;
  }
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<Rect> banded;  // the expected list at the end; empty: only the pixels are checked
};

// Rows of touching cells, then cells again, as a window's children and their damage come.
std::vector<Step> GridOfCells(int columns, int rows, int side, int gap) {
  std::vector<Step> steps;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int x = c * (side + gap), y = r * (side + gap);
      steps.push_back({Step::Add, {{x, y, x + side, y + side}}});
    }
  return steps;
}

const std::vector<Case>& Cases() {
  // Built once, on the first call, and shared by reference afterwards.
  static const std::vector<Case> cases = [] {
    std::vector<Case> c;
    // The first rectangle has no width, and the second has its left edge to the right of its right
    // edge.
    c.push_back({"an empty rectangle adds nothing",
                 {{Step::Add, {{5, 5, 5, 9}}}, {Step::Add, {{9, 3, 2, 8}}}},
                 {}});
    c.push_back({"side by side touching rectangles are one",
                 {{Step::Add, {{0, 0, 4, 4}}}, {Step::Add, {{4, 0, 9, 4}}}},
                 {{0, 0, 9, 4}}});
    // Added as bottom, top, middle, so the last one has to join with a band on both sides.
    c.push_back(
        {"stacked rectangles with one span are one band",
         {{Step::Add, {{2, 6, 8, 9}}}, {Step::Add, {{2, 0, 8, 3}}}, {Step::Add, {{2, 3, 8, 6}}}},
         {{2, 0, 8, 9}}});
    c.push_back({"overlapping rectangles make three bands",
                 {{Step::Add, {{0, 0, 10, 10}}}, {Step::Add, {{5, 5, 15, 15}}}},
                 {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}});
    c.push_back({"a hole leaves four rectangles around it",
                 {{Step::Add, {{0, 0, 12, 12}}}, {Step::Subtract, {{4, 4, 8, 8}}}},
                 {{0, 0, 12, 4}, {0, 4, 4, 8}, {8, 4, 12, 8}, {0, 8, 12, 12}}});
    // Once the hole is filled, the middle band has the span 0 to 12 like the bands above and below
    // it, and all three must become one.
    c.push_back({"filling the hole again gives the rectangle back",
                 {{Step::Add, {{0, 0, 12, 12}}},
                  {Step::Subtract, {{4, 4, 8, 8}}},
                  {Step::Add, {{4, 4, 8, 8}}}},
                 {{0, 0, 12, 12}}});
    c.push_back({"subtracting what covers it empties it",
                 {{Step::Add, {{3, 3, 9, 9}}},
                  {Step::Add, {{20, 1, 22, 30}}},
                  {Step::Subtract, {{0, 0, 40, 40}}}},
                 {}});
    // The edges at x = 9 and y = 9 only meet; since right and bottom are excluded, no pixel is
    // shared.
    c.push_back({"subtracting beside it changes nothing",
                 {{Step::Add, {{3, 3, 9, 9}}},
                  {Step::Subtract, {{9, 3, 20, 9}}},
                  {Step::Subtract, {{3, 9, 9, 12}}}},
                 {{3, 3, 9, 9}}});
    // The horizontal arm removes rows 3 to 6 entirely, so two bands are left with a gap between
    // them.
    c.push_back(
        {"a cross subtracted from a square leaves the corners",
         {{Step::Add, {{0, 0, 9, 9}}}, {Step::SubtractRegion, {{3, 0, 6, 9}, {0, 3, 9, 6}}}},
         {{0, 0, 3, 3}, {6, 0, 9, 3}, {0, 6, 3, 9}, {6, 6, 9, 9}}});
    c.push_back({"intersecting with a rectangle outside empties it",
                 {{Step::Add, {{0, 0, 5, 5}}}, {Step::Intersect, {{5, 0, 9, 5}}}},
                 {}});
    // Before the cut there are three bands with the spans 0 to 10, 0 to 15 and 5 to 15. Cut to 5
    // to 10 they are all alike, so one rectangle from 0 to 15 in height must remain.
    c.push_back({"intersecting clips every band and joins bands that become alike",
                 {{Step::Add, {{0, 0, 10, 10}}},
                  {Step::Add, {{5, 5, 15, 15}}},
                  {Step::Intersect, {{5, 0, 10, 20}}}},
                 {{5, 0, 10, 15}}});
    c.push_back({"intersecting two regions keeps what both hold",
                 {{Step::Add, {{0, 0, 10, 4}}},
                  {Step::Add, {{0, 6, 10, 10}}},
                  {Step::IntersectRegion, {{2, 2, 4, 8}, {6, 2, 8, 8}}}},
                 {{2, 2, 4, 4}, {6, 2, 8, 4}, {2, 6, 4, 8}, {6, 6, 8, 8}}});
    c.push_back({"a region added into an empty one is copied",
                 {{Step::AddRegion, {{1, 1, 3, 3}, {5, 1, 7, 3}}}},
                 {{1, 1, 3, 3}, {5, 1, 7, 3}}});
    // The offset moves {-10, -10, -2, -4} to {-3, 20, 5, 26}. The next rectangle touches it at y =
    // 26 but ends at 1 instead of 5, so it stays a band of its own.
    c.push_back({"negative coordinates and offsets",
                 {{Step::Add, {{-10, -10, -2, -4}}},
                  {Step::Offset, {}, {7, 30}},
                  {Step::Add, {{-3, 26, 1, 30}}}},
                 {{-3, 20, 5, 26}, {-3, 26, 1, 30}}});
    // The new rectangle has the same span as the one right above it, but that band also holds 0 to
    // 2, so making it taller would be wrong. The Read puts the first two in place before the third
    // arrives.
    c.push_back({"a rectangle under the right one of a band of two starts a band",
                 {{Step::Add, {{0, 0, 2, 2}}},
                  {Step::Add, {{4, 0, 6, 2}}},
                  {Step::Read, {}},
                  {Step::Add, {{4, 2, 6, 5}}}},
                 {{0, 0, 2, 2}, {4, 0, 6, 2}, {4, 2, 6, 5}}});
    // The third rectangle has the same span too, but rows 5 and 6 lie between, so it must not be
    // joined.
    c.push_back(
        {"a rectangle under a band of one with its span makes it taller",
         {{Step::Add, {{4, 0, 6, 2}}}, {Step::Add, {{4, 2, 6, 5}}}, {Step::Add, {{4, 7, 6, 9}}}},
         {{4, 0, 6, 5}, {4, 7, 6, 9}}});
    c.push_back({"clearing empties it", {{Step::Add, {{1, 1, 30, 30}}}, {Step::Clear, {}}}, {}});
    // Many rectangles one at a time wait before they join the bands; every later operation sees
    // them.
    std::vector<Step> grid = GridOfCells(6, 5, 4, 2);
    c.push_back({"cells with gaps, one at a time", grid, {}});
    std::vector<Step> filled = grid;
    filled.push_back({Step::Add, {{0, 0, 34, 28}}});
    c.push_back({"cells covered by one rectangle", filled, {{0, 0, 34, 28}}});
    std::vector<Step> holes = GridOfCells(6, 5, 4, 0);
    holes.push_back({Step::SubtractRegion, {{1, 1, 3, 3}, {9, 9, 11, 11}, {21, 5, 23, 19}}});
    c.push_back({"touching cells become one rectangle, then lose holes", holes, {}});
    // The loops make 24 children of 7 by 4 pixels, in 4 columns and 6 rows, all inside the window.
    // They are taken out in one step and added back one by one, which must end in the single
    // starting rectangle.
    std::vector<Step> window{{Step::Add, {{0, 0, 40, 40}}}};
    std::vector<Rect> children;
    for (int y = 2; y < 38; y += 6)
      for (int x = 2; x < 38; x += 9) children.push_back({x, y, x + 7, y + 4});
    window.push_back({Step::SubtractRegion, children});
    for (const Rect& r : children) window.push_back({Step::Add, {r}});
    c.push_back(
        {"a window less its children, then the children's damage", window, {{0, 0, 40, 40}}});
    return c;
  }();
  return cases;
}

TEST(Region, EachOperationHoldsTheSamePixelsAsTheModel) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Region region;
    Pixels model;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Apply(c.steps[i], region, model);
      // Reading only every few steps leaves rectangles waiting across operations.
      if (i % 3 == 2 || i + 1 == c.steps.size())
        ExpectSame(region, model, "after step " + std::to_string(i));
    }
    // An empty expected list means "not checked" only while pixels are left; when the model ends
    // empty, the region's list must be empty as well.
    if (!c.banded.empty() || model.empty()) {
      EXPECT_EQ(Describe(region.Rects()), Describe(c.banded));
    }
    // The probes are one larger than everything, a small one, a single column, a single row and a
    // single pixel.
    for (const Rect& probe : {Rect{-20, -20, 60, 60}, Rect{2, 2, 7, 7}, Rect{5, 0, 6, 40},
                              Rect{0, 9, 40, 10}, Rect{30, 30, 31, 31}})
      ExpectPartsOf(region, model, probe);
  }
}

TEST(Region, EqualSetsHaveEqualLists) {
  // Built in different orders and by different operations, one set of pixels.
  Region a;
  // Leaves {0, 0, 10, 5} and {5, 5, 10, 10}. The second region builds the full square from three
  // pieces before the same cut, and the third is given its rectangles out of order, with one lying
  // inside another.
  a.Add(Rect{0, 0, 10, 10});
  a.Subtract(Rect{0, 5, 5, 10});
  Region b;
  b.Add(Rect{0, 5, 10, 10});
  b.Add(Rect{0, 0, 5, 5});
  b.Add(Rect{5, 0, 10, 5});
  b.Subtract(Rect{0, 5, 5, 10});
  const Region c = Region::FromRects({{5, 5, 10, 10}, {0, 0, 10, 5}, {6, 6, 7, 7}});
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_FALSE(a == Region(Rect{0, 0, 10, 10}));
}

// The corner falls in -8 to 40 and each extent in -2 to 14, so some rectangles are empty and test
// that these are ignored. A braced list is evaluated left to right, which keeps the order of the
// draws fixed for a seed.
Rect RandomRect(std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(kLow + 4, kHigh - 4);
  std::uniform_int_distribution<int> extent(-2, 14);
  const int x = coord(rng), y = coord(rng);
  return {x, y, x + extent(rng), y + extent(rng)};
}

TEST(Region, RandomSequencesHoldTheSamePixelsAsTheModel) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The thresholds below split 0 to 99 into shares: 40 in a hundred add a rectangle, 10 add a
    // region, 25 subtract, 13 intersect, 7 read, 3 move and 2 clear.
    std::uniform_int_distribution<int> kind(0, 99), many(1, 12), shift(-3, 3);
    Region region;
    Pixels model;
    for (int step = 0; step < 40; ++step) {
      Step s{Step::Add, {}};
      const int k = kind(rng);
      // Mostly additions, as invalid areas and damage grow; every operation often enough.
      if (k < 40) {
        s.kind = Step::Add;
      } else if (k < 50) {
        s.kind = Step::AddRegion;
      } else if (k < 65) {
        s.kind = Step::Subtract;
      } else if (k < 75) {
        s.kind = Step::SubtractRegion;
      } else if (k < 83) {
        s.kind = Step::Intersect;
      } else if (k < 88) {
        s.kind = Step::IntersectRegion;
      } else if (k < 95) {
        s.kind = Step::Read;
      } else if (k < 98) {
        s.kind = Step::Offset;
        s.offset = {shift(rng), shift(rng)};
        // Kept inside the area the model is checked over.
        const Rect b = region.Bounds();
        // A move that would cross the limits becomes a move by nothing: with a right edge at 43, a
        // shift of 3 would reach 46, beyond 44. An empty region has no edges to check and may take
        // any shift.
        if (!b.IsEmpty() && (b.left + s.offset.x < kLow || b.right + s.offset.x > kHigh ||
                             b.top + s.offset.y < kLow || b.bottom + s.offset.y > kHigh))
          s.offset = {0, 0};
      } else {
        s.kind = Step::Clear;
      }
      const bool many_rects = s.kind == Step::AddRegion || s.kind == Step::SubtractRegion ||
                              s.kind == Step::IntersectRegion;
      // The region forms get 1 to 12 rectangles and the rectangle forms one, which Apply needs for
      // rects[0]; the other three kinds get none.
      const int count =
          many_rects
              ? many(rng)
              : (s.kind == Step::Offset || s.kind == Step::Clear || s.kind == Step::Read ? 0 : 1);
      for (int i = 0; i < count; ++i) s.rects.push_back(RandomRect(rng));
      Apply(s, region, model);
      // Checking reads the region, so it is done only at every fourth step; in between, additions
      // can pile up unread.
      if (step % 4 == 3) ExpectSame(region, model, "after step " + std::to_string(step));
      // Ends the whole test at the first mismatch, since every later step would start from a
      // region that already differs from its model.
      if (HasFatalFailure() || HasFailure()) return;
    }
    ExpectSame(region, model, "at the end");
    // One random probe for each seed, drawn from the same generator, so it repeats along with the
    // sequence.
    ExpectPartsOf(region, model, RandomRect(rng));
  }
}

}  // namespace
