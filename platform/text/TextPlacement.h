#pragma once
// Where DrawTextA puts each character: the lines laid out in the rectangle as the format says,
// and the pen walked along each line. Drawing the text and finding what a new text changes both
// follow it, so they agree pixel for pixel.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Font.h"
#include "Geometry.h"
#include "TextFormat.h"
#include "TextLayout.h"

namespace sys {

struct PlacedLine {
  TextLine line;
  Point origin;  // the left end of the line's cell top
};

struct TextPlacement {
  std::vector<PlacedLine> lines;
  // What DrawTextA returns: the height of the text, or with DT_SINGLELINE and DT_VCENTER or
  // DT_BOTTOM the distance from the rectangle's top to the bottom of the line.
  int height = 0;
};

TextPlacement PlaceText(const Font& font, std::string_view text, const Rect& rect, unsigned format);

// Calls each(cp, x, baseline, underlined) for each character of `placed` that is drawn (tabs move
// the pen and draw nothing); it returns the character's advance. The pen only moves forward.
template <typename Each>
void ForEachPlacedChar(const Font& font, const PlacedLine& placed, unsigned format, Each&& each) {
  const bool expandTabs = format & DT_EXPANDTABS;
  const bool underline = !(format & DT_HIDEPREFIX);
  const int baseline = SaturateToInt(std::int64_t{placed.origin.y} + font.Metrics().ascent);
  const TextLine& line = placed.line;
  int pen = 0;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const char32_t c = line.text[i];
    if (expandTabs && c == U'\t') {
      pen = NextTabStop(font, pen);
      continue;
    }
    const int x = SaturateToInt(std::int64_t{placed.origin.x} + pen);
    pen = SaturateToInt(std::int64_t{pen} + each(c, x, baseline, underline && line.Marked(i)));
  }
}

// The underline of a marked character drawn with its pen at (x, baseline).
inline Rect UnderlineRect(const Font& font, int x, int baseline, int advance) {
  const TextMetrics& m = font.Metrics();
  const int y = SaturateToInt(std::int64_t{baseline} + m.underlinePosition);
  return Rect::FromSize(x, y, advance, m.underlineThickness);
}

}  // namespace sys
