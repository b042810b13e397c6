/*
 * Turns a range and a rectangle into the parts of a scroll bar, and turns points and thumb
 * positions back into parts and scroll positions. LayoutScrollBar comes first; hit-testing,
 * dragging and drawing all work from its result. Axis lets the same arithmetic serve both
 * directions. An empty thumb marks a bar that cannot scroll or has no room for one.
 */
#include "ScrollBar.h"

#include <algorithm>

#include "ClassicStyle.h"

namespace sys {
namespace {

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

int ScrollRange::MaxPos() const {
  // With min 0, max 9 and page 4 the last position is 6. A page below 1 counts as 1, and a page
  // larger than the range gives min, so nothing scrolls.
  return std::max(min, max - std::max(page, 1) + 1);
}

ScrollBarLayout LayoutScrollBar(const Rect& bar, const ScrollRange& range, ScrollBarKind kind) {
  const Axis axis{kind == ScrollBarKind::Horizontal};
  ScrollBarLayout l;
  l.kind = kind;
  l.bar = bar;
  const int start = axis.Start(bar), end = axis.End(bar);
  // A bar 20 long gets two arrows of 10 and no trough.
  const int arrow = std::min(kScrollBarWidth, (end - start) / 2);
  l.upArrow = axis.Span(bar, start, start + arrow);
  l.downArrow = axis.Span(bar, end - arrow, end);
  l.trough = axis.Span(bar, start + arrow, end - arrow);
  const int troughLength = (end - arrow) - (start + arrow);
  const int span = range.max - range.min + 1;
  // Leaving here when nothing scrolls also keeps `steps` below from being zero in the division.
  if (!range.CanScroll() || troughLength <= 0 || span <= 0) return l;
  const int page = std::clamp(range.page, 1, span);
  // The thumb takes the page's share of the trough: for a trough of 100, range 0 to 199 and page
  // 50 it is 25 long. The product is taken in 64 bits so that large ranges do not overflow.
  const int thumbLength = std::max(
      kMinThumbHeight, static_cast<int>(static_cast<long long>(troughLength) * page / span));
  if (thumbLength > troughLength) return l;
  const int travel = troughLength - thumbLength;
  const int steps = range.MaxPos() - range.min;
  const int at = std::clamp(range.pos, range.min, range.MaxPos()) - range.min;
  // Continuing that example, travel is 75 and steps 150, so position 50 puts the thumb 25 into the
  // trough.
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
  // The thumb is already ruled out, so a point in the trough lies either before or after it.
  if (l.trough.Contains(p))
    return axis.Along(p) < axis.Start(l.thumb) ? ScrollPart::PageUp : ScrollPart::PageDown;
  return ScrollPart::None;
}

int PosFromThumbStart(const ScrollBarLayout& l, const ScrollRange& range, int thumbStart) {
  const Axis axis{l.kind == ScrollBarKind::Horizontal};
  const int thumbLength = axis.End(l.thumb) - axis.Start(l.thumb);
  const int travel = (axis.End(l.trough) - axis.Start(l.trough)) - thumbLength;
  // This must come before the division by `travel` below.
  if (l.thumb.IsEmpty() || travel <= 0) return range.min;
  const int offset = std::clamp(thumbStart - axis.Start(l.trough), 0, travel);
  const long long steps = range.MaxPos() - range.min;
  // Adding half of `travel` rounds to the nearest position: an offset of 25 with travel 75 and 150
  // steps gives 3787 / 75, which is 50 again.
  return range.min + static_cast<int>((offset * steps + travel / 2) / travel);
}

void DrawScrollBar(Painter& p, const ScrollBarLayout& l, ScrollPart pressed) {
  const Axis axis{l.kind == ScrollBarKind::Horizontal};
  DrawScrollArrow(
      p, l.upArrow,
      {axis.horizontal ? ArrowDirection::Left : ArrowDirection::Up, pressed == ScrollPart::LineUp});
  DrawScrollArrow(p, l.downArrow,
                  {axis.horizontal ? ArrowDirection::Right : ArrowDirection::Down,
                   pressed == ScrollPart::LineDown});
  if (l.trough.IsEmpty()) return;
  DrawScrollTrough(p, l.trough, {});
  // The page areas are measured from the thumb, so without one there is nothing to darken.
  if (l.thumb.IsEmpty()) return;
  // A held page area darkens between the thumb and its arrow.
  if (pressed == ScrollPart::PageUp)
    DrawScrollTrough(p, axis.Span(l.trough, axis.Start(l.trough), axis.Start(l.thumb)),
                     {.pushed = true});
  if (pressed == ScrollPart::PageDown)
    DrawScrollTrough(p, axis.Span(l.trough, axis.End(l.thumb), axis.End(l.trough)),
                     {.pushed = true});
  DrawScrollThumb(p, l.thumb);
}

}  // namespace sys
