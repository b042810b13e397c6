#pragma once
// How much memory a top-level window's surface keeps. It has room to grow beyond the window's
// size, so that dragging an edge reuses the memory and moves no pixel; it is given back only once
// the window has become far smaller, so that a size going back and forth does not get new memory
// each time.
#include "Geometry.h"

namespace sys {

// Each side gets an eighth of its length to spare, at most this many pixels.
constexpr int kSurfaceSpareSide = 128;

// Memory for a surface of `wanted`: each side with its room to grow, none past `limit`.
Size CapacityToGrow(Size wanted, Size limit);

// Whether memory of `capacity` goes on serving a surface of `wanted`: it holds that size and is
// at most four times as many pixels.
bool CapacityServes(Size capacity, Size wanted);

}  // namespace sys
