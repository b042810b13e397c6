#include "ButtonLayout.h"

ButtonPlacement PlaceGlyphAndCaption(sys::Size content, sys::Size glyph, sys::Size text,
                                     TButtonLayout layout, int margin, int spacing) {
  ButtonPlacement out;
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  // Across the layout: centred, the odd pixel below or to the right.
  if (horizontal) {
    out.glyph.y = (content.cy - glyph.cy + 1) / 2;
    out.caption.y = (content.cy - text.cy + 1) / 2;
  } else {
    out.glyph.x = (content.cx - glyph.cx + 1) / 2;
    out.caption.x = (content.cx - text.cx + 1) / 2;
  }
  if (text.cx == 0 || glyph.cx == 0) spacing = 0;
  // Along the layout.
  const int extent = horizontal ? content.cx : content.cy;
  const int g = horizontal ? glyph.cx : glyph.cy;
  const int t = horizontal ? text.cx : text.cy;
  if (margin == -1) {
    if (spacing < 0) {
      margin = spacing = (extent - g - t) / 3;
    } else {
      margin = (extent - g - spacing - t + 1) / 2;
    }
  } else if (spacing < 0) {
    spacing = (extent - margin - g - t) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      out.glyph.x = margin;
      out.caption.x = margin + glyph.cx + spacing;
      break;
    case blGlyphRight:
      out.glyph.x = content.cx - margin - glyph.cx;
      out.caption.x = out.glyph.x - spacing - text.cx;
      break;
    case blGlyphTop:
      out.glyph.y = margin;
      out.caption.y = margin + glyph.cy + spacing;
      break;
    case blGlyphBottom:
      out.glyph.y = content.cy - margin - glyph.cy;
      out.caption.y = out.glyph.y - spacing - text.cy;
      break;
  }
  return out;
}
