// What a new text changes in DrawTextA's picture: every pixel that differs between the two
// pictures lies in the change area, and where most of the text stays put the area is small.
#include <gtest/gtest.h>

#include <string>

#include "TextCanvas.h"
#include "TextChange.h"
#include "TextFormat.h"

namespace {

using namespace sys;
using namespace text_testing;

// One row: the same font and format draw both texts, each in its own rectangle, so a row can
// change the text, the rectangle or both.
struct ChangeCase {
  const char* name;
  const char* fontFamily;
  int height;
  std::string before, after;
  Rect beforeRect, afterRect;
  unsigned format;
  // An upper bound of the area's width where the change is local; 0: anything.
  int maxWidth;
};

// The pixels where the two pictures differ, each outside the area counted.
int DifferingOutside(const ChangeCase& c, const Font& font, const Region& area) {
  // Two fresh canvases of the same size, so whole pictures are compared, not one text drawn over
  // the other, and the bounds of one serve for both.
  Canvas was, is;
  Rect r1 = c.beforeRect, r2 = c.afterRect;
  was.Draw(font, c.before, r1, c.format);
  is.Draw(font, c.after, r2, c.format);
  int outside = 0;
  for (int y = 0; y < was.surface.Height(); ++y)
    for (int x = 0; x < was.surface.Width(); ++x)
      if (was.surface.Pixel(x, y) != is.surface.Pixel(x, y) && !area.Contains({x, y})) ++outside;
  return outside;
}

TEST(TextChange, EveryChangedPixelIsInTheAreaAndALocalChangeStaysLocal) {
  // Leaves 10 pixels of the 300 by 120 canvas free on each side, so ink that spills a little out
  // of the rectangle is still seen.
  const Rect wide{10, 10, 290, 110};
  // Limits are set where the rest of the text keeps its place: one changed digit may take 40
  // pixels, two from "10:00:09" to "10:00:10" 70. "9:59:59" to "10:00:00" adds a character, which
  // shifts the centred line, so it has no limit.
  const ChangeCase cases[] = {
      {"a clock's second", "Palatino Linotype", -40, "10:00:01", "10:00:02", wide, wide, DT_CENTER,
       40},
      {"the tens turn", "Palatino Linotype", -40, "10:00:09", "10:00:10", wide, wide, DT_CENTER,
       70},
      {"a longer centred text moves all", "Tahoma", -11, "9:59:59", "10:00:00", wide, wide,
       DT_CENTER, 0},
      {"the same text", "Tahoma", -11, "same", "same", wide, wide, 0, 0},
      {"a letter in the middle", "Tahoma", -11, "Denmark", "Denmork", wide, wide, 0, 12},
      {"an accelerator moves", "Tahoma", -11, "&File", "F&ile", wide, wide, 0, 20},
      {"an accelerator hidden", "Tahoma", -11, "&File", "&File", wide, wide, DT_HIDEPREFIX, 0},
      {"a second line", "Tahoma", -11, "one\ntwo", "one\nten", wide, wide, 0, 20},
      {"wrapped words",
       "Tahoma",
       -11,
       "alpha beta gamma delta",
       "alpha beta gamma delta epsilon",
       {10, 10, 80, 110},
       {10, 10, 80, 110},
       DT_WORDBREAK,
       0},
      {"tabs", "Tahoma", -11, "a\tb", "a\tc", wide, wide, DT_EXPANDTABS, 20},
      {"centred in a line", "Tahoma", -11, "up", "down", wide, wide,
       DT_SINGLELINE | DT_VCENTER | DT_CENTER, 0},
      {"clipped by a narrow rectangle",
       "Palatino Linotype",
       -40,
       "10:00:01",
       "10:00:02",
       {40, 10, 120, 60},
       {40, 10, 120, 60},
       0,
       0},
      {"the rectangle moves down", "Tahoma", -11, "same", "same", wide, {10, 30, 290, 110}, 0, 0},
      {"the rectangle narrows",
       "Palatino Linotype",
       -40,
       "10:00:01",
       "10:00:01",
       wide,
       {10, 10, 120, 110},
       0,
       0},
      {"no clip",
       "Palatino Linotype",
       -40,
       "10:00:01",
       "10:00:02",
       {40, 10, 80, 30},
       {40, 10, 80, 30},
       DT_NOCLIP,
       0},
      {"from nothing", "Tahoma", -11, "", "text", wide, wide, 0, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Bold in every row; the weight is not part of a case.
    const auto font = CreateFont({c.fontFamily, c.height, true, DEFAULT_CHARSET});
    // The area is worked out from the font, texts and rectangles alone, with no surface passed in.
    // The drawing in DifferingOutside is therefore an independent check of it.
    const Region area =
        TextChangeArea(*font, c.before, c.beforeRect, c.after, c.afterRect, c.format);
    EXPECT_EQ(DifferingOutside(c, *font, area), 0);
    if (c.maxWidth > 0) {
      // Bounds encloses all parts of the region, so a small stray part far from the change also
      // breaks the limit.
      EXPECT_LE(area.Bounds().Width(), c.maxWidth);
    }
    // With the format shared, equal texts in equal rectangles give equal pictures, and nothing may
    // be reported. Rows that only move or narrow the rectangle are not held to this.
    if (c.before == c.after && c.beforeRect == c.afterRect) {
      EXPECT_TRUE(area.IsEmpty());
    }
  }
}

}  // namespace
