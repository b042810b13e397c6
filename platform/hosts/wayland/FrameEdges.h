#pragma once
// The 3-D edges of the frame, its boxes and the window menu, each ring one pixel wide: the top
// and left lines in one colour, the bottom and right lines (which take the far corners) in
// another.
#include "Painter.h"

namespace sys::wayland {

// One ring on the outermost pixels of `r`.
void DrawRing(Painter& p, const Rect& r, Rgb topLeft, Rgb bottomRight);

// The raised edge of a window or a popup menu (2 px): 3-D light / 3-D dark shadow outside,
// highlight / shadow inside. Returns the rectangle inside it.
Rect DrawWindowEdge(Painter& p, const Rect& r);

// A caption box's edge (2 px), as a push button's: raised, highlight and 3-D light / 3-D dark
// shadow and shadow; pushed, shadow and 3-D dark shadow / highlight and 3-D light. Returns the
// rectangle inside it.
Rect DrawBoxEdge(Painter& p, const Rect& r, bool pushed);

}  // namespace sys::wayland
