// A kept placement is the placement of what it was last asked for, whichever of font, text,
// rectangle and format changed; drawn, it gives DrawTextA's pixels, also moved as the etched text
// of a disabled control is.
#include <gtest/gtest.h>

#include <string>

#include "KeptPlacement.h"
#include "TextCanvas.h"
#include "TextFormat.h"

namespace {

using namespace sys;
using namespace text_testing;

// Holds a kept placement to a freshly made one, first as data and then as pixels. One
// KeptPlacement is led through a run of requests, and after each its lines, origins and height
// must equal what PlaceText computes from the same arguments. Then a placement drawn through
// DrawPlacedText at an offset must match DrawTextA given the rectangle already moved. The line
// counts are asserted before the loop because it indexes both vectors by the same position.
void ExpectSame(const TextPlacement& kept, const TextPlacement& fresh) {
  ASSERT_EQ(kept.lines.size(), fresh.lines.size());
  EXPECT_EQ(kept.height, fresh.height);
  for (std::size_t i = 0; i < kept.lines.size(); ++i) {
    EXPECT_EQ(kept.lines[i].line.text, fresh.lines[i].line.text) << "line " << i;
    EXPECT_EQ(kept.lines[i].line.marked, fresh.lines[i].line.marked) << "line " << i;
    EXPECT_EQ(kept.lines[i].origin, fresh.lines[i].origin) << "line " << i;
  }
}

TEST(KeptPlacement, FollowsEachChangeOfFontTextRectangleAndFormat) {
  const auto small = CreateFont({"Tahoma", -11, false, DEFAULT_CHARSET});
  const auto large = CreateFont({"Tahoma", -24, false, DEFAULT_CHARSET});
  const Rect wide{0, 0, 280, 100};
  const struct {
    const char* what;
    std::shared_ptr<const Font> font;
    std::string text;
    Rect rect;
    unsigned format;
  } steps[] = {
      {"the first", small, "10:00:01", wide, DT_CENTER},
      {"the same again", small, "10:00:01", wide, DT_CENTER},
      {"another text", small, "10:00:02", wide, DT_CENTER},
      {"a larger font", large, "10:00:02", wide, DT_CENTER},
      {"a narrower rectangle", large, "10:00:02", {0, 0, 120, 100}, DT_CENTER},
      {"a moved rectangle", large, "10:00:02", {30, 20, 150, 120}, DT_CENTER},
      {"another format", large, "10:00:02", {30, 20, 150, 120}, DT_RIGHT},
      {"a prefix", large, "&Open", {30, 20, 150, 120}, DT_RIGHT},
      {"the prefix not read", large, "&Open", {30, 20, 150, 120}, DT_RIGHT | DT_NOPREFIX},
      {"no text", large, "", {30, 20, 150, 120}, DT_RIGHT},
      {"the font back", small, "10:00:01", wide, DT_CENTER},
  };
  // The one object must live through all the steps: made anew for each, it would have nothing
  // stale to return. Most steps change a single argument from the step before, so a mismatch
  // points at the change that went unnoticed. The moved rectangle keeps its size of 120 by 100, so
  // there only the position differs.
  KeptPlacement kept;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    ExpectSame(kept.Place(s.font, s.text, s.rect, s.format),
               PlaceText(*s.font, s.text, s.rect, s.format));
  }
}

TEST(KeptPlacement, DrawnItGivesDrawTextsPixelsWhereverMoved) {
  const auto font = CreateFont({"Palatino Linotype", -40, true, DEFAULT_CHARSET});
  // The narrow rectangle cuts the text, unless DT_NOCLIP.
  for (const Rect rect : {Rect{10, 10, 290, 110}, Rect{60, 10, 160, 110}}) {
    for (const Point offset : {Point{0, 0}, Point{1, 1}, Point{-3, 5}}) {
      for (const unsigned format : {unsigned{DT_CENTER}, unsigned{DT_CENTER | DT_NOCLIP}}) {
        SCOPED_TRACE(std::to_string(rect.Width()) + " wide, moved " + std::to_string(offset.x) +
                     "," + std::to_string(offset.y) + ", format " + std::to_string(format));
        Canvas direct, placed;
        // The direct drawing lays the text out in the moved rectangle, while the kept one is
        // placed in the unmoved rectangle and shifted only when drawn. For {60, 10, 160, 110} and
        // an offset of {-3, 5}, the direct call gets {57, 15, 157, 115}.
        Rect moved = rect.Offset(offset);
        const int height = direct.Draw(*font, "&21:05:07", moved, format);
        KeptPlacement kept;
        EXPECT_EQ(DrawPlacedText(placed.painter, *font, kInk,
                                 kept.Place(font, "&21:05:07", rect, format), rect, format, offset),
                  height);
        EXPECT_TRUE(SamePixels(direct.surface, placed.surface));
        // Two blank canvases would also compare equal, so some ink has to be there.
        EXPECT_FALSE(InkBox(placed.surface).IsEmpty());
      }
    }
  }
}

}  // namespace
