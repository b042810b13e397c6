#pragma once
// How large a top-level window's surface may grow, whatever size its host window takes (a window
// manager's or another client's resize, a description's size). A client area beyond the bound is
// painted only as far as the bound reaches: the window's rectangle is its surface's size.
#include "Geometry.h"

namespace sys {

// Each side is at most the larger of this and the screen's side. Single displays (8K is
// 7680 x 4320) fit in it and desktops of several are covered by the screen, so a window the user
// can see whole is painted whole; a 65535 x 65535 request costs 256 MiB instead of 17 GB.
constexpr int kSurfaceSideBound = 8192;
// No side goes past the reach of the desktop's 16-bit coordinates, however large the screen says
// it is.
constexpr int kSurfaceSideCeiling = 32767;

// `wanted` within the bound; negative sides become 0.
Size BoundSurfaceSize(Size wanted, Size screen);

}  // namespace sys
