#include "TextChange.h"

#include <algorithm>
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
  int advance = 0;
  friend bool operator<(const DrawnChar& a, const DrawnChar& b) {
    return std::tie(a.baseline, a.x, a.cp, a.underlined) <
           std::tie(b.baseline, b.x, b.cp, b.underlined);
  }
};

// In drawing order, which sorts them: lines go down and the pen goes right.
std::vector<DrawnChar> DrawnChars(const Font& font, const TextPlacement& placement,
                                  unsigned format) {
  std::size_t count = 0;
  for (const PlacedLine& line : placement.lines) count += line.line.text.size();
  std::vector<DrawnChar> drawn;
  drawn.reserve(count);
  for (const PlacedLine& line : placement.lines) {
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

void AddChanged(const Font& font, const DrawnChar& c, const Rect& clip, unsigned format,
                Region& area) {
  Rect box = font.InkBox(c.x, c.baseline, c.cp);
  if (c.underlined) box = box.Union(UnderlineRect(font, c.x, c.baseline, c.advance));
  area.Add((format & DT_NOCLIP) ? box : box.Intersect(clip));
}

}  // namespace

Region TextChangeArea(const Font& font, std::string_view before, const Rect& beforeRect,
                      std::string_view after, const Rect& afterRect, unsigned format) {
  return TextChangeArea(font, PlaceText(font, before, beforeRect, format), beforeRect,
                        PlaceText(font, after, afterRect, format), afterRect, format);
}

Region TextChangeArea(const Font& font, const TextPlacement& before, const Rect& beforeRect,
                      const TextPlacement& after, const Rect& afterRect, unsigned format) {
  const std::vector<DrawnChar> was = DrawnChars(font, before, format);
  const std::vector<DrawnChar> is = DrawnChars(font, after, format);
  // Both sorted: one walk finds what is gone and what has come, as two set differences would.
  Region area;
  auto w = was.begin(), i = is.begin();
  while (w != was.end() || i != is.end()) {
    if (i == is.end() || (w != was.end() && *w < *i)) {
      AddChanged(font, *w++, beforeRect, format, area);
    } else if (w == was.end() || *i < *w) {
      AddChanged(font, *i++, afterRect, format, area);
    } else {
      ++w, ++i;
    }
  }
  // A character left where it was but clipped differently shows differently.
  if (!(format & DT_NOCLIP) && !(beforeRect == afterRect)) {
    Region eitherOnly(beforeRect);
    eitherOnly.Add(afterRect);
    eitherOnly.Subtract(beforeRect.Intersect(afterRect));
    area.Add(eitherOnly);
  }
  return area;
}

}  // namespace sys
