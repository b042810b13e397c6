#pragma once
// The classic vertical scroll bar: the geometry of its parts, hit-testing and drawing. Stateless:
// the owner keeps the range and position and says which part is held down.
#include "Painter.h"

namespace sys {

constexpr int kScrollBarWidth = 16;  // the bar's width and the arrow buttons' height
constexpr int kMinThumbHeight = 8;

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

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollBarLayout {
  Rect bar;
  Rect upArrow;
  Rect downArrow;
  Rect trough;  // between the arrows
  Rect thumb;   // empty when the trough has no room for it or nothing scrolls
};

// Lays out a bar occupying `bar`. Arrows are square; a bar shorter than two arrows splits its
// height between them and has no trough.
ScrollBarLayout LayoutVScrollBar(const Rect& bar, const ScrollRange& range);
ScrollPart HitTestVScrollBar(const ScrollBarLayout& layout, Point p);
// The position that puts the thumb's top edge at `thumbTop`, rounded to the nearest.
int PosFromThumbTop(const ScrollBarLayout& layout, const ScrollRange& range, int thumbTop);
// Draws the bar; `pressed` is drawn held down (arrows sunken flat, a page area darkened).
void DrawVScrollBar(Painter& p, const ScrollBarLayout& layout, ScrollPart pressed);

}  // namespace sys
