/*
 * Draws or measures text in two steps: LayoutText breaks it into lines with their widths, then
 * each line is placed in the rectangle and drawn character by character. Measuring uses the same
 * layout, so that a size asked for matches what is drawn with the same format and width. The
 * painter's clip is narrowed only while the lines are drawn.
 */
#include "DrawText.h"

#include <algorithm>

#include "Painter.h"
#include "TextLayout.h"

namespace sys {

namespace {

int WidestLine(const std::vector<TextLine>& lines) {
  int width = 0;
  for (const TextLine& l : lines) width = std::max(width, l.width);
  return width;
}

int LineLeft(const Rect& rect, int lineWidth, unsigned format) {
  // Centring wins when both flags are set. A line wider than the rectangle sticks out on both
  // sides: 140 in 100 starts 20 left of it.
  if (format & DT_CENTER) return rect.left + (rect.Width() - lineWidth) / 2;
  if (format & DT_RIGHT) return rect.right - lineWidth;
  return rect.left;
}

void DrawLine(Painter& p, const Font& font, Rgb color, const TextLine& line, int x, int top,
              unsigned format) {
  const TextMetrics& m = font.Metrics();
  const int baseline = top + m.ascent;
  const bool expandTabs = format & DT_EXPANDTABS;
  const bool underline = !(format & DT_HIDEPREFIX);
  // Counted from the line's start, not the surface, so that tab stops fall alike wherever the line
  // is placed.
  int pen = 0;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const char32_t c = line.text[i];
    if (expandTabs && c == U'\t') {
      pen = NextTabStop(font, pen);
      continue;
    }
    const int advance = font.DrawChar(p, x + pen, baseline, c, color);
    // `marked` runs parallel to `text`, one entry for each character.
    if (underline && line.marked[i]) {
      const int y = baseline + m.underlinePosition;
      p.FillRect({x + pen, y, x + pen + advance, y + m.underlineThickness}, color);
    }
    pen += advance;
  }
}

}  // namespace

int DrawTextA(Painter& p, const Font& font, Rgb color, std::string_view text, Rect& rect,
              unsigned format) {
  const std::vector<TextLine> lines = LayoutText(font, text, format, rect.Width());
  const int lineHeight = font.Metrics().height;
  const int total = static_cast<int>(lines.size()) * lineHeight;
  // Only the right and bottom edges change and nothing is drawn. With word breaks, the width
  // passed in is the one the lines were broken to.
  if (format & DT_CALCRECT) {
    rect.right = rect.left + WidestLine(lines);
    rect.bottom = rect.top + total;
    return total;
  }
  if (lines.empty()) return 0;

  int top = rect.top;
  // Vertical placing counts for a single line only; otherwise the text starts at the top. Centring
  // wins over the bottom.
  const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  if (placed) {
    top = (format & DT_VCENTER) ? rect.top + (rect.Height() - lineHeight) / 2
                                : rect.bottom - lineHeight;
  }
  const Painter::State saved = p.Save();
  if (!(format & DT_NOCLIP)) p.IntersectClip(rect);
  int y = top;
  for (const TextLine& line : lines) {
    DrawLine(p, font, color, line, LineLeft(rect, line.width, format), y, format);
    y += lineHeight;
  }
  p.Restore(saved);
  // A placed line gives the distance from the rectangle's top to the line's end: a 16-pixel line
  // centred in 40 starts at 12 and gives 28, not 16.
  return placed ? y - rect.top : total;
}

Size MeasureText(const Font& font, std::string_view text, unsigned format) {
  // No width is given here to break at, so word breaking is taken out.
  const std::vector<TextLine> lines = LayoutText(font, text, format & ~DT_WORDBREAK);
  return {WidestLine(lines), static_cast<int>(lines.size()) * font.Metrics().height};
}

}  // namespace sys
