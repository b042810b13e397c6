#pragma once
// The window's small icon in the caption: the image of the icon nearest the small size, scaled
// to it pixel for pixel where it is not of that size.
#include <vector>

#include "Icon.h"
#include "Painter.h"

namespace sys::wayland {

// The image nearest `size` (of two as near, the larger, which scales down better); null when
// there is none with pixels.
const IconImage* NearestIcon(const std::vector<IconImage>& icons, int size);

// Draws `image` into `r` (a square), nearest-neighbour scaled, blending its alpha over what is
// there.
void DrawIconImage(Painter& p, const IconImage& image, const Rect& r);

}  // namespace sys::wayland
