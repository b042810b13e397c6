/*
 * Reads a window's states from the window and the window system, and places rectangles by taking
 * the top-level window's client origin from positions on the surface.
 */
#include "AccessibleWindowFacts.h"

#include "WindowSystem.h"

namespace sys::access {
namespace {

Window* TopOf(const Window& w) {
  const Window* top = &w;
  while (top->Parent()) top = top->Parent();
  return const_cast<Window*>(top);
}

}  // namespace

std::uint32_t WindowStates(const Window& w) {
  std::uint32_t s = 0;
  if (w.IsEnabledDeep()) s |= kEnabled;
  if (w.Style() & WS_TABSTOP) s |= kFocusable;
  if (WindowSystem::Get().Focus() == &w) s |= kFocused;
  if (w.IsShowing()) s |= kShowing;
  if (w.IsVisibleFlag()) s |= kVisible;
  return s;
}

Rect InTopLevelClient(const Window& w, const Rect& r, Window*& top) {
  top = TopOf(w);
  const Point origin = w.ClientOriginOnSurface();
  const Point topOrigin = top->ClientOriginOnSurface();
  // With client origins (30, 50) for `w` and (10, 20) for the top, a rectangle at (5, 5) lands at
  // (25, 35).
  return r.Offset({origin.x - topOrigin.x, origin.y - topOrigin.y});
}

Rect WindowBounds(const Window& w, Window*& top) {
  top = TopOf(w);
  const Point topOrigin = top->ClientOriginOnSurface();
  // SurfaceRect is on the surface already, so only the top's origin comes off. A framed top-level
  // window may thus get a negative left and top.
  return w.SurfaceRect().Offset({-topOrigin.x, -topOrigin.y});
}

}  // namespace sys::access
