/*
 * Computes where the parts of a scroll bar lie, draws them, and converts between scroll positions
 * and thumb pixels. LayoutScrollBar yields a layout that hit testing, dragging and drawing all
 * read, so it must be computed again when the bar or its range changes. An empty thumb in that
 * layout means there is nothing to drag or page. Horizontal and vertical bars share the arithmetic
 * through Axis.
 */
#include "ScrollBar.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "SysColors.h"

namespace sys {
namespace {

enum class Direction { Up, Down, Left, Right };

// The black triangle of an arrow button, centred in `r`, its point towards `dir`.
void DrawArrowGlyph(Painter& p, const Rect& r, Direction dir) {
  // In a 16 by 16 button this gives (16 - 4) / 3 = 4 rows, which are 1, 3, 5 and 7 pixels wide
  // from the point to the base. Tiny buttons still get one row.
  const int rows = std::max(1, (std::min(r.Width(), r.Height()) - 4) / 3);
  const Rgb color = GetSysColor(COLOR_BTNTEXT);
  if (dir == Direction::Up || dir == Direction::Down) {
    const int centreX = r.left + (r.Width() - 1) / 2;
    const int top = r.top + (r.Height() - rows) / 2;
    for (int i = 0; i < rows; ++i) {
      const int half = dir == Direction::Up ? i : rows - 1 - i;
      p.FillRect({centreX - half, top + i, centreX + half + 1, top + i + 1}, color);
    }
    return;
  }
  const int centreY = r.top + (r.Height() - 1) / 2;
  const int left = r.left + (r.Width() - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    const int half = dir == Direction::Left ? i : rows - 1 - i;
    p.FillRect({left + i, centreY - half, left + i + 1, centreY + half + 1}, color);
  }
}

void DrawArrowButton(Painter& p, const Rect& r, Direction dir, bool pressed) {
  if (r.IsEmpty()) return;
  if (pressed) {
    // A held scroll arrow lies flat: a one-pixel shadow frame, the glyph pushed down and right.
    p.FillRect(r, GetSysColor(COLOR_BTNFACE));
    p.FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
    DrawArrowGlyph(p, r.Offset(1, 1), dir);
    return;
  }
  DrawButtonFace(p, r, false);
  DrawArrowGlyph(p, r, dir);
}

// The bar's extent along its length, and a rectangle from a span along it.
struct Axis {
  bool horizontal;
  int Start(const Rect& r) const { return horizontal ? r.left : r.top; }
  int End(const Rect& r) const { return horizontal ? r.right : r.bottom; }
  int Along(Point p) const { return horizontal ? p.x : p.y; }
  Rect Span(const Rect& bar, int from, int to) const {
    return horizontal ? Rect{from, bar.top, to, bar.bottom} : Rect{bar.left, from, bar.right, to};
  }
};

}  // namespace

// The last position that still shows a full page: for 0 to 99 with a page of 10 it is 90. A page
// below 1 counts as 1, and a page larger than the range gives `min`.
int ScrollRange::MaxPos() const {
  return std::max(min, max - std::max(page, 1) + 1);
}

ScrollBarLayout LayoutScrollBar(const Rect& bar, const ScrollRange& range, ScrollBarKind kind) {
  const Axis axis{kind == ScrollBarKind::Horizontal};
  ScrollBarLayout l;
  l.kind = kind;
  l.bar = bar;
  const int start = axis.Start(bar), end = axis.End(bar);
  // On a bar too short for two full arrows each takes half the length, so they never overlap.
  const int arrow = std::min(kScrollBarWidth, (end - start) / 2);
  l.upArrow = axis.Span(bar, start, start + arrow);
  l.downArrow = axis.Span(bar, end - arrow, end);
  l.trough = axis.Span(bar, start + arrow, end - arrow);
  const int troughLength = (end - arrow) - (start + arrow);
  const int span = range.max - range.min + 1;
  // From here on, an early return leaves the thumb empty while the arrows and trough stay valid.
  if (!range.CanScroll() || troughLength <= 0 || span <= 0) return l;
  const int page = std::clamp(range.page, 1, span);
  // The thumb takes the page's share of the trough: 200 pixels, a span of 100 and a page of 10
  // give 20, unless the minimum is larger. The product is formed in 64 bits because it may not fit
  // an int.
  const int thumbLength = std::max(
      kMinThumbHeight, static_cast<int>(static_cast<long long>(troughLength) * page / span));
  if (thumbLength > troughLength) return l;
  const int travel = troughLength - thumbLength;
  const int steps = range.MaxPos() - range.min;
  const int at = std::clamp(range.pos, range.min, range.MaxPos()) - range.min;
  // With 180 pixels of travel and 90 steps, position 45 puts the thumb 90 pixels into the trough.
  // Position and travel reach their ends together.
  const int offset = static_cast<int>(static_cast<long long>(travel) * at / steps);
  const int thumbStart = start + arrow + offset;
  l.thumb = axis.Span(bar, thumbStart, thumbStart + thumbLength);
  return l;
}

ScrollPart HitTestScrollBar(const ScrollBarLayout& l, Point p) {
  const Axis axis{l.kind == ScrollBarKind::Horizontal};
  if (!l.bar.Contains(p)) return ScrollPart::None;
  if (l.upArrow.Contains(p)) return ScrollPart::LineUp;
  if (l.downArrow.Contains(p)) return ScrollPart::LineDown;
  if (l.thumb.IsEmpty()) return ScrollPart::None;
  if (l.thumb.Contains(p)) return ScrollPart::Thumb;
  // The thumb is already ruled out, so the point lies either before or after it.
  if (l.trough.Contains(p))
    return axis.Along(p) < axis.Start(l.thumb) ? ScrollPart::PageUp : ScrollPart::PageDown;
  return ScrollPart::None;
}

int PosFromThumbStart(const ScrollBarLayout& l, const ScrollRange& range, int thumbStart) {
  const Axis axis{l.kind == ScrollBarKind::Horizontal};
  const int thumbLength = axis.End(l.thumb) - axis.Start(l.thumb);
  const int travel = (axis.End(l.trough) - axis.Start(l.trough)) - thumbLength;
  // Without travel there is no position to derive, and the division below would be by zero.
  if (l.thumb.IsEmpty() || travel <= 0) return range.min;
  const int offset = std::clamp(thumbStart - axis.Start(l.trough), 0, travel);
  const long long steps = range.MaxPos() - range.min;
  // Adding half the travel rounds to the nearest position: with 180 pixels of travel and 90 steps,
  // offset 90 gives 45 and offset 91 gives 46.
  return range.min + static_cast<int>((offset * steps + travel / 2) / travel);
}

void DrawScrollBar(Painter& p, const ScrollBarLayout& l, ScrollPart pressed) {
  const Axis axis{l.kind == ScrollBarKind::Horizontal};
  DrawArrowButton(p, l.upArrow, axis.horizontal ? Direction::Left : Direction::Up,
                  pressed == ScrollPart::LineUp);
  DrawArrowButton(p, l.downArrow, axis.horizontal ? Direction::Right : Direction::Down,
                  pressed == ScrollPart::LineDown);
  if (l.trough.IsEmpty()) return;
  p.FillChecker(l.trough, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  if (l.thumb.IsEmpty()) return;
  // A held page area darkens between the thumb and its arrow.
  const Rgb darkA = GetSysColor(COLOR_3DDKSHADOW), darkB = GetSysColor(COLOR_BTNSHADOW);
  if (pressed == ScrollPart::PageUp)
    p.FillChecker(axis.Span(l.trough, axis.Start(l.trough), axis.Start(l.thumb)), darkA, darkB);
  if (pressed == ScrollPart::PageDown)
    p.FillChecker(axis.Span(l.trough, axis.End(l.thumb), axis.End(l.trough)), darkA, darkB);
  DrawButtonFace(p, l.thumb, false);
}

}  // namespace sys
