#pragma once
// The classic scroll bar, vertical or horizontal: the geometry of its parts, hit-testing and
// drawing. Stateless: the owner keeps the range and position and says which part is held down.
#include "Painter.h"

namespace sys {

constexpr int kScrollBarWidth = 16;  // the bar's thickness and the arrow buttons' length
constexpr int kMinThumbHeight = 8;   // the thumb's least length along the bar

// Positions run from `min` to `max`; `page` of them are in view at once, `pos` is the first.
struct ScrollRange {
  int min = 0;
  int max = 0;
  int page = 1;
  int pos = 0;
  // The largest `pos` that still fills a page.
  int MaxPos() const;
  bool CanScroll() const { return MaxPos() > min; }
};

// LineUp and PageUp are towards `min` (up, or left on a horizontal bar); LineDown and PageDown
// towards `max`.
enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

enum class ScrollBarKind { Vertical, Horizontal };

struct ScrollBarLayout {
  ScrollBarKind kind = ScrollBarKind::Vertical;
  Rect bar;
  Rect upArrow;    // the arrow towards `min`: top, or left
  Rect downArrow;  // the arrow towards `max`: bottom, or right
  Rect trough;     // between the arrows
  Rect thumb;      // empty when the trough has no room for it or nothing scrolls
};

// Lays out a bar occupying `bar`. Arrows are square; a bar shorter than two arrows splits its
// length between them and has no trough.
ScrollBarLayout LayoutScrollBar(const Rect& bar, const ScrollRange& range, ScrollBarKind kind);
inline ScrollBarLayout LayoutVScrollBar(const Rect& bar, const ScrollRange& range) {
  return LayoutScrollBar(bar, range, ScrollBarKind::Vertical);
}
inline ScrollBarLayout LayoutHScrollBar(const Rect& bar, const ScrollRange& range) {
  return LayoutScrollBar(bar, range, ScrollBarKind::Horizontal);
}

// The part under `p`, for a bar of either kind.
ScrollPart HitTestScrollBar(const ScrollBarLayout& layout, Point p);
inline ScrollPart HitTestVScrollBar(const ScrollBarLayout& layout, Point p) {
  return HitTestScrollBar(layout, p);
}

// The position that puts the thumb's leading edge (top, or left) at `thumbStart`, rounded to the
// nearest.
int PosFromThumbStart(const ScrollBarLayout& layout, const ScrollRange& range, int thumbStart);
inline int PosFromThumbTop(const ScrollBarLayout& layout, const ScrollRange& range, int thumbTop) {
  return PosFromThumbStart(layout, range, thumbTop);
}

// Draws the bar; `pressed` is drawn held down (arrows sunken flat, a page area darkened).
void DrawScrollBar(Painter& p, const ScrollBarLayout& layout, ScrollPart pressed);
inline void DrawVScrollBar(Painter& p, const ScrollBarLayout& layout, ScrollPart pressed) {
  DrawScrollBar(p, layout, pressed);
}

}  // namespace sys
