// How a strip is cut into cells and which cell serves which state; the cell count rules.
#include <gtest/gtest.h>

#include "ButtonFaceColors.h"
#include "GlyphStrip.h"
#include "StripPictures.h"

namespace {

using glyph::State;
using namespace striptest;

// Each cell is 3 x 3 in a colour of its own ('a' + cell), with a white bottom-left pixel; the
// columns left over at the right end are red and must never show.
constexpr sys::Rgb kCellColor[4] = {sys::MakeRgb(1, 0, 0), sys::MakeRgb(2, 0, 0),
                                    sys::MakeRgb(3, 0, 0), sys::MakeRgb(4, 0, 0)};

sys::Bitmap NumberedStrip(int cells, int leftOver) {
  std::string body = "a = 1 0 0\nb = 2 0 0\nc = 3 0 0\nd = 4 0 0\n. = 255 255 255\nr = 255 0 0\n";
  for (int y = 0; y < 3; ++y) {
    for (int k = 0; k < cells; ++k)
      for (int x = 0; x < 3; ++x) body += (x == 0 && y == 2) ? '.' : static_cast<char>('a' + k);
    body += std::string(leftOver, 'r') + "\n";
  }
  return Strip(cells * 3 + leftOver, 3, 32, body);
}

struct CellCase {
  int numGlyphs;
  State state;
  int expectedCell;
};

std::string CaseName(const CellCase& c) {
  static const char* const kNames[] = {"Up", "Disabled", "Pressed", "Latched"};
  return std::to_string(c.numGlyphs) + "Cells" + kNames[static_cast<int>(c.state)];
}

class CellChoice : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellChoice, AStateShowsItsOwnCellOrCellZero) {
  const CellCase c = GetParam();
  // Fewer left-over columns than cells, so each cell stays 3 wide.
  const sys::Bitmap strip = NumberedStrip(c.numGlyphs, c.numGlyphs - 1);
  const glyph::Image img =
      glyph::BuildImage(strip.pixels, false, c.numGlyphs, c.state, sys::ButtonFaceColors());
  ASSERT_EQ(img.pixels.Width(), 3);
  ASSERT_EQ(img.pixels.Height(), 3);
  EXPECT_EQ(glyph::CellOf(c.state, c.numGlyphs), c.expectedCell);
  // The disabled cell's white, the strip's transparent colour, becomes the face colour.
  const sys::Rgb corner =
      c.state == State::Disabled ? sys::GetSysColor(sys::COLOR_BTNFACE) : kWhite;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const sys::Rgb want = (x == 0 && y == 2) ? corner : kCellColor[c.expectedCell];
      EXPECT_EQ(img.pixels.Pixel(x, y), want) << "at " << x << "," << y;
    }
  EXPECT_EQ(img.transparent, corner);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, CellChoice,
    ::testing::Values(CellCase{1, State::Up, 0}, CellCase{1, State::Pressed, 0},
                      CellCase{1, State::Latched, 0}, CellCase{2, State::Up, 0},
                      CellCase{2, State::Pressed, 0}, CellCase{2, State::Latched, 0},
                      CellCase{2, State::Disabled, 1}, CellCase{3, State::Up, 0},
                      CellCase{3, State::Pressed, 2}, CellCase{3, State::Latched, 0},
                      CellCase{3, State::Disabled, 1}, CellCase{4, State::Up, 0},
                      CellCase{4, State::Disabled, 1}, CellCase{4, State::Pressed, 2},
                      CellCase{4, State::Latched, 3}),
    [](const auto& info) { return CaseName(info.param); });

TEST(CellChoice, ACountAboveFourCutsFourCells) {
  const sys::Bitmap strip = NumberedStrip(4, 0);
  const glyph::Image img =
      glyph::BuildImage(strip.pixels, false, 9, State::Latched, sys::ButtonFaceColors());
  ASSERT_EQ(img.pixels.Width(), 3);
  EXPECT_EQ(img.pixels.Pixel(1, 1), kCellColor[3]);
}

TEST(CellChoice, AnEmptyPictureGivesAnEmptyImage) {
  const glyph::Image img =
      glyph::BuildImage(sys::Surface(), false, 4, State::Disabled, sys::ButtonFaceColors());
  EXPECT_EQ(img.pixels.Width(), 0);
  // Narrower than its cell count: no cell has a column.
  EXPECT_EQ(glyph::BuildImage(sys::Surface(3, 5), false, 4, State::Up, sys::ButtonFaceColors())
                .pixels.Width(),
            0);
}

struct CountCase {
  int current;
  int requested;
  int expected;
};

TEST(NumGlyphs, ZeroIsIgnoredAndAboveFourIsFour) {
  const CountCase cases[] = {{1, 0, 1}, {3, 0, 3}, {2, -1, 2}, {1, 1, 1},   {1, 2, 2},
                             {1, 3, 3}, {1, 4, 4}, {2, 5, 4},  {1, 100, 4}, {4, 1, 1}};
  for (const CountCase& c : cases)
    EXPECT_EQ(glyph::NormalizeNumGlyphs(c.current, c.requested), c.expected)
        << c.current << " asked " << c.requested;
}

struct ShapeCase {
  int width, height, current;
  int expected;
};

TEST(NumGlyphs, APictureAssignedWhileRunningSetsTheCountFromItsShape) {
  const ShapeCase cases[] = {
      {18, 18, 4, 1},  {36, 18, 1, 2}, {54, 18, 1, 3},
      {72, 18, 1, 4},  {90, 18, 4, 1},  // five squares: larger than 4 gives 1
      {180, 18, 2, 1},                  // ten squares
      {40, 18, 3, 3},                   // no whole multiple: unchanged
      {9, 18, 2, 2},                    // narrower than high: unchanged
      {0, 0, 4, 4},                     // empty: unchanged
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(glyph::NumGlyphsFromShape(c.width, c.height, c.current), c.expected)
        << c.width << "x" << c.height;
}

}  // namespace
