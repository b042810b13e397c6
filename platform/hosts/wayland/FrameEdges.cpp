/*
 * Builds each bevel from two nested one-pixel rings and hands back the rectangle inside them, so a
 * caller can fill it.
 */
#include "FrameEdges.h"

#include "FrameColors.h"

namespace sys::wayland {

void DrawRing(Painter& p, const Rect& r, Rgb topLeft, Rgb bottomRight) {
  if (r.IsEmpty()) return;
  // The first two lines stop a pixel short: on a 16 x 14 box the top one covers x 0 to 14, leaving
  // x 15 to the right line.
  p.FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  p.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  p.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  p.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

Rect DrawWindowEdge(Painter& p, const Rect& r) {
  DrawRing(p, r, k3DLight, k3DDarkShadow);
  DrawRing(p, r.Inflate(-1, -1), kButtonHighlight, kButtonShadow);
  return r.Inflate(-2, -2);
}

Rect DrawBoxEdge(Painter& p, const Rect& r, bool pushed) {
  if (pushed) {
    DrawRing(p, r, kButtonShadow, kButtonHighlight);
    DrawRing(p, r.Inflate(-1, -1), k3DDarkShadow, k3DLight);
  } else {
    DrawRing(p, r, kButtonHighlight, k3DDarkShadow);
    DrawRing(p, r.Inflate(-1, -1), k3DLight, kButtonShadow);
  }
  return r.Inflate(-2, -2);
}

}  // namespace sys::wayland
