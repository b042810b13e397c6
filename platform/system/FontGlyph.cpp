/*
 * Turns one glyph of a sized face into a tightly packed grey mask with its placement. Loading,
 * emboldening, taking the advance and rendering follow in that order, and a failure returns what
 * was filled in so far.
 */
#include "FontGlyph.h"

#include FT_SYNTHESIS_H

#include <cstdlib>

namespace sys {

FontGlyph RenderGlyph(FT_Face face, FT_UInt index, bool embolden) {
  FontGlyph g;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (embolden) FT_GlyphSlot_Embolden(slot);
  // The advance is in 64ths of a pixel; adding 32 rounds to the nearest: 620 becomes 652 >> 6 =
  // 10.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.mask.resize(static_cast<std::size_t>(g.width) * g.height);
  // A negative pitch means the rows are stored bottom-up.
  const int pitch = bm.pitch;
  // With a pitch of -4 and 3 rows the top row starts at byte 8.
  const unsigned char* first = pitch >= 0 ? bm.buffer : bm.buffer + (g.height - 1) * -pitch;
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = first + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < g.width; ++x) g.mask[static_cast<std::size_t>(y) * g.width + x] = row[x];
  }
  return g;
}

}  // namespace sys
