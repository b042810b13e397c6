#include "ClassicStyle.h"

#include "SysColors.h"

namespace sys {
namespace {

// One ring of an edge: the top and left lines in `topLeft`, stopping one short of the far
// corners, then the bottom and right lines in `bottomRight`, which take those corners.
void Ring(Painter& p, const Rect& r, Rgb topLeft, Rgb bottomRight) {
  // Shrinking a small rectangle for the second ring can leave nothing: one 2 px wide has no width
  // after Inflate(-1, -1).
  if (r.IsEmpty()) return;
  p.FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  p.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  p.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  p.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

Rect DrawEdge(Painter& p, const Rect& r, Edge edge) {
  const Rgb hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT);
  const Rgb shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  switch (edge) {
    case Edge::RaisedButton:
      Ring(p, r, hi, dark);
      Ring(p, r.Inflate(-1, -1), light, shadow);
      return r.Inflate(-2, -2);
    case Edge::SunkenButton:
    case Edge::SunkenField:
      Ring(p, r, shadow, hi);
      Ring(p, r.Inflate(-1, -1), dark, light);
      return r.Inflate(-2, -2);
    case Edge::RaisedBevel:
      Ring(p, r, hi, shadow);
      return r.Inflate(-1, -1);
    case Edge::SunkenBevel:
      Ring(p, r, shadow, hi);
      return r.Inflate(-1, -1);
  }
  // Every enumerator returns above; only a value outside the enum gets here.
  return r;
}

Rect DrawButtonFace(Painter& p, const Rect& r, bool pressed) {
  const Rect inner = DrawEdge(p, r, pressed ? Edge::SunkenButton : Edge::RaisedButton);
  p.FillRect(inner, GetSysColor(COLOR_BTNFACE));
  return inner;
}

void DrawEtchedRect(Painter& p, const Rect& r) {
  p.FrameRect({r.left + 1, r.top + 1, r.right, r.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
  p.FrameRect({r.left, r.top, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace sys
