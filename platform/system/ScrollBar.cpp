#include "ScrollBar.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "SysColors.h"

namespace sys {
namespace {

// The black triangle of an arrow button, pointing up or down, centred in `r`.
void DrawArrowGlyph(Painter& p, const Rect& r, bool up) {
  const int rows = std::max(1, (std::min(r.Width(), r.Height()) - 4) / 3);
  const int centreX = r.left + (r.Width() - 1) / 2;
  const int top = r.top + (r.Height() - rows) / 2;
  const Rgb color = GetSysColor(COLOR_BTNTEXT);
  for (int i = 0; i < rows; ++i) {
    const int half = up ? i : rows - 1 - i;
    p.FillRect({centreX - half, top + i, centreX + half + 1, top + i + 1}, color);
  }
}

void DrawArrowButton(Painter& p, const Rect& r, bool up, bool pressed) {
  if (r.IsEmpty()) return;
  if (pressed) {
    // A held scroll arrow lies flat: a one-pixel shadow frame, the glyph pushed down and right.
    p.FillRect(r, GetSysColor(COLOR_BTNFACE));
    p.FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
    DrawArrowGlyph(p, r.Offset(1, 1), up);
    return;
  }
  DrawButtonFace(p, r, false);
  DrawArrowGlyph(p, r, up);
}

}  // namespace

int ScrollRange::MaxPos() const {
  return std::max(min, max - std::max(page, 1) + 1);
}

ScrollBarLayout LayoutVScrollBar(const Rect& bar, const ScrollRange& range) {
  ScrollBarLayout l;
  l.bar = bar;
  const int arrow = std::min(kScrollBarWidth, bar.Height() / 2);
  l.upArrow = {bar.left, bar.top, bar.right, bar.top + arrow};
  l.downArrow = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
  l.trough = {bar.left, l.upArrow.bottom, bar.right, l.downArrow.top};
  const int troughHeight = l.trough.Height();
  const int span = range.max - range.min + 1;
  if (!range.CanScroll() || troughHeight <= 0 || span <= 0) return l;
  const int page = std::clamp(range.page, 1, span);
  const int thumbHeight = std::max(
      kMinThumbHeight, static_cast<int>(static_cast<long long>(troughHeight) * page / span));
  if (thumbHeight > troughHeight) return l;
  const int travel = troughHeight - thumbHeight;
  const int steps = range.MaxPos() - range.min;
  const int at = std::clamp(range.pos, range.min, range.MaxPos()) - range.min;
  const int offset = static_cast<int>(static_cast<long long>(travel) * at / steps);
  l.thumb = {bar.left, l.trough.top + offset, bar.right, l.trough.top + offset + thumbHeight};
  return l;
}

ScrollPart HitTestVScrollBar(const ScrollBarLayout& l, Point p) {
  if (!l.bar.Contains(p)) return ScrollPart::None;
  if (l.upArrow.Contains(p)) return ScrollPart::LineUp;
  if (l.downArrow.Contains(p)) return ScrollPart::LineDown;
  if (l.thumb.IsEmpty()) return ScrollPart::None;
  if (l.thumb.Contains(p)) return ScrollPart::Thumb;
  if (l.trough.Contains(p)) return p.y < l.thumb.top ? ScrollPart::PageUp : ScrollPart::PageDown;
  return ScrollPart::None;
}

int PosFromThumbTop(const ScrollBarLayout& l, const ScrollRange& range, int thumbTop) {
  const int travel = l.trough.Height() - l.thumb.Height();
  if (l.thumb.IsEmpty() || travel <= 0) return range.min;
  const int offset = std::clamp(thumbTop - l.trough.top, 0, travel);
  const long long steps = range.MaxPos() - range.min;
  return range.min + static_cast<int>((offset * steps + travel / 2) / travel);
}

void DrawVScrollBar(Painter& p, const ScrollBarLayout& l, ScrollPart pressed) {
  DrawArrowButton(p, l.upArrow, true, pressed == ScrollPart::LineUp);
  DrawArrowButton(p, l.downArrow, false, pressed == ScrollPart::LineDown);
  if (l.trough.IsEmpty()) return;
  p.FillChecker(l.trough, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  if (l.thumb.IsEmpty()) return;
  // A held page area darkens between the thumb and its arrow.
  const Rgb darkA = GetSysColor(COLOR_3DDKSHADOW), darkB = GetSysColor(COLOR_BTNSHADOW);
  if (pressed == ScrollPart::PageUp)
    p.FillChecker({l.trough.left, l.trough.top, l.trough.right, l.thumb.top}, darkA, darkB);
  if (pressed == ScrollPart::PageDown)
    p.FillChecker({l.trough.left, l.thumb.bottom, l.trough.right, l.trough.bottom}, darkA, darkB);
  DrawButtonFace(p, l.thumb, false);
}

}  // namespace sys
