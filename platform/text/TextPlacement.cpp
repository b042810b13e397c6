/*
 * Breaks the text with LayoutText at the rectangle's width, then stacks the lines downward from a
 * top chosen by the format.
 */
#include "TextPlacement.h"

#include "TextFormat.h"

namespace sys {

namespace {

int LineLeft(const Rect& rect, int lineWidth, unsigned format) {
  // A line wider than the rectangle sticks out on both sides: 120 in 100 starts 10 left of it.
  if (format & DT_CENTER) return rect.left + (rect.Width() - lineWidth) / 2;
  if (format & DT_RIGHT) return rect.right - lineWidth;
  return rect.left;
}

}  // namespace

TextPlacement PlaceText(const Font& font, std::string_view text, const Rect& rect,
                        unsigned format) {
  TextPlacement placement;
  std::vector<TextLine> lines = LayoutText(font, text, format, rect.Width());
  const int lineHeight = font.Metrics().height;
  const int total = static_cast<int>(lines.size()) * lineHeight;
  placement.height = total;
  if (lines.empty()) return placement;
  int top = rect.top;
  const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  if (placed) {
    top = (format & DT_VCENTER) ? rect.top + (rect.Height() - lineHeight) / 2
                                : rect.bottom - lineHeight;
  }
  int y = top;
  placement.lines.reserve(lines.size());
  for (TextLine& line : lines) {
    const int left = LineLeft(rect, line.width, format);
    placement.lines.push_back({std::move(line), {left, y}});
    y += lineHeight;
  }
  // With top 10, height 40 and a 16 high line, DT_VCENTER puts the line at 22 to 38, so the height
  // becomes 28.
  if (placed) placement.height = y - rect.top;
  return placement;
}

}  // namespace sys
