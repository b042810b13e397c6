// The classic look of the tab row and of the parts of scroll bars.
#include <algorithm>

#include "ClassicStyle.h"
#include "SysColors.h"

namespace sys {
namespace {

// The black triangle of an arrow button, centred in `r`, its point towards `dir`.
void DrawArrowGlyph(Painter& p, const Rect& r, ArrowDirection dir) {
  const int rows = std::max(1, (std::min(r.Width(), r.Height()) - 4) / 3);
  const Rgb color = GetSysColor(COLOR_BTNTEXT);
  if (dir == ArrowDirection::Up || dir == ArrowDirection::Down) {
    const int centreX = r.left + (r.Width() - 1) / 2;
    const int top = r.top + (r.Height() - rows) / 2;
    for (int i = 0; i < rows; ++i) {
      const int half = dir == ArrowDirection::Up ? i : rows - 1 - i;
      p.FillRect({centreX - half, top + i, centreX + half + 1, top + i + 1}, color);
    }
    return;
  }
  const int centreY = r.top + (r.Height() - 1) / 2;
  const int left = r.left + (r.Width() - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    const int half = dir == ArrowDirection::Left ? i : rows - 1 - i;
    p.FillRect({left + i, centreY - half, left + i + 1, centreY + half + 1}, color);
  }
}

// A classic tab: light edges left and top, dark ones right, the top corners cut off; open at the
// bottom.
Rect DrawClassicTab(Painter& p, const Rect& t) {
  const Rgb hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const Rgb dark = GetSysColor(COLOR_3DDKSHADOW);
  const Rect inside{t.left + 1, t.top + 1, t.right - 2, t.bottom};
  p.FillRect(inside, GetSysColor(COLOR_BTNFACE));
  p.FillRect({t.left, t.top + 2, t.left + 1, t.bottom}, hi);
  p.SetPixel(t.left + 1, t.top + 1, hi);
  p.FillRect({t.left + 2, t.top, t.right - 2, t.top + 1}, hi);
  p.SetPixel(t.right - 2, t.top + 1, dark);
  p.FillRect({t.right - 1, t.top + 2, t.right, t.bottom}, dark);
  p.FillRect({t.right - 2, t.top + 2, t.right - 1, t.bottom}, shadow);
  return inside;
}

}  // namespace

Rect TabArea(const Rect& slot, const TabLook& look) {
  if (look.style != TabStyle::Tabs || !look.selected) return slot;
  return {slot.left - 2, slot.top - 2, slot.right + 2, slot.bottom + 1};
}

Rect DrawTab(Painter& p, const Rect& slot, const TabLook& look) {
  switch (look.style) {
    case TabStyle::Tabs:
      return DrawClassicTab(p, TabArea(slot, look));
    case TabStyle::Buttons:
      return DrawButtonFrame(p, slot, {.pushed = look.selected}).content;
    case TabStyle::FlatButtons:
      if (look.selected) return DrawButtonFrame(p, slot, {.pushed = true}).content;
      p.FillRect(slot, GetSysColor(COLOR_BTNFACE));
      return slot.Inflate(-2, -2);
  }
  return slot;
}

void DrawTabSeparator(Painter& p, int x, int top, int bottom) {
  p.FillRect({x, top, x + 1, bottom}, GetSysColor(COLOR_BTNSHADOW));
  p.FillRect({x + 1, top, x + 2, bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
}

Rect DrawTabPage(Painter& p, const Rect& r) {
  return DrawEdge(p, r, Edge::RaisedButton);
}

void DrawScrollArrow(Painter& p, const Rect& r, const ScrollArrowLook& look) {
  if (r.IsEmpty()) return;
  if (look.pushed) {
    // A held scroll arrow lies flat: a one-pixel shadow frame, the glyph pushed down and right.
    p.FillRect(r, GetSysColor(COLOR_BTNFACE));
    p.FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
    DrawArrowGlyph(p, r.Offset(1, 1), look.direction);
    return;
  }
  DrawButtonFrame(p, r, {});
  DrawArrowGlyph(p, r, look.direction);
}

void DrawScrollTrough(Painter& p, const Rect& r, const ScrollTroughLook& look) {
  if (look.pushed)
    p.FillChecker(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNSHADOW));
  else
    p.FillChecker(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
}

void DrawScrollThumb(Painter& p, const Rect& r) {
  DrawButtonFrame(p, r, {});
}

}  // namespace sys
