#pragma once
// Where an image button puts its picture and caption inside its content area.
#include "Geometry.h"
#include "TypInfo.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The layouts by name, for the form reader.
const EnumNames<TButtonLayout>& ButtonLayoutNames();

struct ButtonPlacement {
  sys::Point glyph;    // top-left of the picture, from the content area's corner
  sys::Point caption;  // top-left of the caption
};

// `content` is the content area's size, `glyph` the picture cell's (0 x 0 without one), `text` the
// caption's (0 x 0 when empty). Margin -1 and a negative spacing mean automatic. Nothing is
// clamped to the area: a negative result lies partly outside it. Results are held within the
// coordinate range, so that the area's corner can be added to them.
ButtonPlacement PlaceGlyphAndCaption(sys::Size content, sys::Size glyph, sys::Size text,
                                     TButtonLayout layout, int margin, int spacing);
