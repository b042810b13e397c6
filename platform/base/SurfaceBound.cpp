/*
 * Limits each side of a wanted surface size separately.
 */
#include "SurfaceBound.h"

#include <algorithm>

namespace sys {

namespace {

int BoundSide(int wanted, int screen) {
  // A screen side of 10000 raises the bound to 10000, one of 40000 only to 32767.
  const int bound = std::min(std::max(kSurfaceSideBound, screen), kSurfaceSideCeiling);
  return std::clamp(wanted, 0, bound);
}

}  // namespace

Size BoundSurfaceSize(Size wanted, Size screen) {
  return {BoundSide(wanted.cx, screen.cx), BoundSide(wanted.cy, screen.cy)};
}

}  // namespace sys
