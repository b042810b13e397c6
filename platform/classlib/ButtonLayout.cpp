/*
 * Computes where a button's picture and caption go. Across the layout each is centred by itself;
 * along it, an edge distance and a gap are settled first, as given or from the free space, and
 * then turned into coordinates for the chosen side.
 */
#include "ButtonLayout.h"

#include <cstdint>

const EnumNames<TButtonLayout>& ButtonLayoutNames() {
  static const EnumNames<TButtonLayout> names = {{"blGlyphLeft", blGlyphLeft},
                                                 {"blGlyphRight", blGlyphRight},
                                                 {"blGlyphTop", blGlyphTop},
                                                 {"blGlyphBottom", blGlyphBottom}};
  return names;
}

ButtonPlacement PlaceGlyphAndCaption(sys::Size content, sys::Size glyph, sys::Size text,
                                     TButtonLayout layout, int margin, int spacing) {
  // Worked in 64 bits, so that any sizes, margin and spacing add up without overflow.
  using Wide = std::int64_t;
  Wide glyphX = 0, glyphY = 0, captionX = 0, captionY = 0;
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  // Across the layout: centred, the odd pixel below or to the right.
  if (horizontal) {
    glyphY = (Wide{content.cy} - glyph.cy + 1) / 2;
    captionY = (Wide{content.cy} - text.cy + 1) / 2;
  } else {
    glyphX = (Wide{content.cx} - glyph.cx + 1) / 2;
    captionX = (Wide{content.cx} - text.cx + 1) / 2;
  }
  // With only one of the two present there is no gap, so an automatic margin centres that one
  // alone.
  Wide gap = (text.cx == 0 || glyph.cx == 0) ? 0 : spacing;
  // Along the layout.
  const Wide extent = horizontal ? content.cx : content.cy;
  const Wide g = horizontal ? glyph.cx : glyph.cy;
  const Wide t = horizontal ? text.cx : text.cy;
  Wide edge = margin;
  if (margin == -1) {
    if (gap < 0) {
      // Both automatic: the free space is split into three equal parts. In 100 pixels, a picture
      // of 16 and a text of 54 leave 30, so 10 each.
      edge = gap = (extent - g - t) / 3;
    } else {
      edge = (extent - g - gap - t + 1) / 2;
    }
  } else if (gap < 0) {
    // The margin is fixed, so the caption is centred in what the picture leaves: 100 - 10 - 16 -
    // 54 = 20 gives a gap of 10.
    gap = (extent - edge - g - t) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      glyphX = edge;
      captionX = edge + glyph.cx + gap;
      break;
    case blGlyphRight:
      // The edge counts from the far side here, and the caption is worked back from the picture.
      glyphX = content.cx - edge - glyph.cx;
      captionX = glyphX - gap - text.cx;
      break;
    case blGlyphTop:
      glyphY = edge;
      captionY = edge + glyph.cy + gap;
      break;
    case blGlyphBottom:
      glyphY = content.cy - edge - glyph.cy;
      captionY = glyphY - gap - text.cy;
      break;
  }
  return {{sys::ClampCoord(glyphX), sys::ClampCoord(glyphY)},
          {sys::ClampCoord(captionX), sys::ClampCoord(captionY)}};
}
