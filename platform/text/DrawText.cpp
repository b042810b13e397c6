/*
 * Draws or measures text in two stages: the text is first laid out or placed, then the placed
 * characters are walked and painted. DrawTextA either measures and changes the caller's rectangle,
 * or places the text and hands it to DrawPlacedText. A caller that keeps a placement can go
 * straight to the second stage, and shift it without laying it out again.
 */
#include "DrawText.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Painter.h"
#include "TextLayout.h"
#include "TextPlacement.h"

namespace sys {

namespace {

// Gives 0 when there are no lines, so that the measured rectangle becomes empty.
int WidestLine(const std::vector<TextLine>& lines) {
  int width = 0;
  for (const TextLine& l : lines) width = std::max(width, l.width);
  return width;
}

}  // namespace

int DrawTextA(Painter& p, const Font& font, Rgb color, std::string_view text, Rect& rect,
              unsigned format) {
  if (format & DT_CALCRECT) {
    // The layout reads the rectangle's width before `right` is overwritten below; the left and top
    // edges stay where they are.
    const std::vector<TextLine> lines = LayoutText(font, text, format, rect.Width());
    const int total = static_cast<int>(lines.size()) * font.Metrics().height;
    rect.right = rect.left + WidestLine(lines);
    rect.bottom = rect.top + total;
    return total;
  }
  return DrawPlacedText(p, font, color, PlaceText(font, text, rect, format), rect, format);
}

int DrawPlacedText(Painter& p, const Font& font, Rgb color, const TextPlacement& placement,
                   const Rect& rect, unsigned format, Point offset) {
  if (placement.lines.empty()) return 0;
  // A clip already inside the rectangle (a repaint of what changed) is left as it is, without the
  // copy saving it takes.
  const Rect bounds = rect.Offset(offset.x, offset.y);
  const Rect clipBounds = p.ClipBounds();
  std::optional<Painter::State> saved;
  // The intersection equals the clip just when the clip lies wholly within the bounds. A clip over
  // x 10 to 50 in bounds over 0 to 100, with the height inside too, needs no saving; one over 10
  // to 120 does.
  if (!(format & DT_NOCLIP) && !(clipBounds.Intersect(bounds) == clipBounds)) {
    saved = p.Save();
    p.IntersectClip(bounds);
  }
  for (const PlacedLine& line : placement.lines) {
    ForEachPlacedChar(font, line, format, [&](char32_t c, int x, int baseline, bool underlined) {
      // Drawn before its underline, because the underline takes its width from the advance that
      // drawing returns.
      const int advance = font.DrawChar(p, x + offset.x, baseline + offset.y, c, color);
      if (underlined)
        p.FillRect(UnderlineRect(font, x + offset.x, baseline + offset.y, advance), color);
      return advance;
    });
  }
  // The early return for no lines comes before the save, so a narrowed clip is always put back
  // here.
  if (saved) p.Restore(std::move(*saved));
  return placement.height;
}

Size MeasureText(const Font& font, std::string_view text, unsigned format) {
  // No width is passed, so word breaking is masked out.
  const std::vector<TextLine> lines = LayoutText(font, text, format & ~DT_WORDBREAK);
  return {WidestLine(lines), static_cast<int>(lines.size()) * font.Metrics().height};
}

}  // namespace sys
