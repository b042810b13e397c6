/*
 * Finds the area to repaint when one text replaces another. Both texts are laid out with the same
 * font and format and turned into sorted lists of placed characters. What stands in just one list
 * has vanished or appeared, and its box joins the region. Characters that stay put cost nothing
 * unless the clipping rectangle changed.
 */
#include "TextChange.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "TextPlacement.h"

namespace sys {

namespace {

struct DrawnChar {
  int baseline = 0;
  int x = 0;
  char32_t cp = 0;
  bool underlined = false;
  // Not compared: with one font for both texts it follows from `cp`.
  int advance = 0;
  friend bool operator<(const DrawnChar& a, const DrawnChar& b) {
    // The underline counts, so moving an accelerator mark alone repaints its characters.
    return std::tie(a.baseline, a.x, a.cp, a.underlined) <
           std::tie(b.baseline, b.x, b.cp, b.underlined);
  }
};

// In drawing order, which sorts them: lines go down and the pen goes right.
std::vector<DrawnChar> DrawnChars(const Font& font, std::string_view text, const Rect& rect,
                                  unsigned format) {
  std::vector<DrawnChar> drawn;
  for (const PlacedLine& line : PlaceText(font, text, rect, format).lines) {
    ForEachPlacedChar(font, line, format, [&](char32_t c, int x, int baseline, bool underlined) {
      const int advance = font.CharWidth(c);
      drawn.push_back({baseline, x, c, underlined, advance});
      return advance;
    });
  }
  // Only characters at one place, drawn over each other, can be out of order.
  if (!std::is_sorted(drawn.begin(), drawn.end())) std::sort(drawn.begin(), drawn.end());
  return drawn;
}

void AddChanged(const Font& font, const std::vector<DrawnChar>& changed, const Rect& clip,
                unsigned format, Region& area) {
  for (const DrawnChar& c : changed) {
    Rect box = font.InkBox(c.x, c.baseline, c.cp);
    if (c.underlined) box = box.Union(UnderlineRect(font, c.x, c.baseline, c.advance));
    // Old characters are clipped to the old rectangle and new ones to the new, as each was or will
    // be drawn.
    area.Add((format & DT_NOCLIP) ? box : box.Intersect(clip));
  }
}

}  // namespace

Region TextChangeArea(const Font& font, std::string_view before, const Rect& beforeRect,
                      std::string_view after, const Rect& afterRect, unsigned format) {
  const std::vector<DrawnChar> was = DrawnChars(font, before, beforeRect, format);
  const std::vector<DrawnChar> is = DrawnChars(font, after, afterRect, format);
  std::vector<DrawnChar> gone, come;
  // Needs both lists sorted by the same order. For "cat" to "cut", left-aligned, `gone` holds "a"
  // and `come` holds "u"; "t" joins both only if its x moved.
  std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
  std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(come));
  Region area;
  AddChanged(font, gone, beforeRect, format, area);
  AddChanged(font, come, afterRect, format, area);
  // A character left where it was but clipped differently shows differently.
  if (!(format & DT_NOCLIP) && !(beforeRect == afterRect)) {
    // Union minus overlap: a box widened from 100 to 120 pixels adds just the 20-pixel strip.
    Region eitherOnly(beforeRect);
    eitherOnly.Add(afterRect);
    eitherOnly.Subtract(beforeRect.Intersect(afterRect));
    area.Add(eitherOnly);
  }
  return area;
}

}  // namespace sys
