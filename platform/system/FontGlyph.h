#pragma once
// One rendered glyph: its greyscale coverage mask and where it sits against the pen.
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sys {

struct FontGlyph {
  std::vector<std::uint8_t> mask;  // width * height bytes, rows top-down, pitch = width
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen to the mask's left column
  int top = 0;      // from the baseline up to the mask's top row
  int advance = 0;  // hinted advance, whole pixels
};

// Loads, hints and renders glyph `index` of `face` (already sized); index 0 renders as the face's
// missing-glyph box. A glyph FreeType refuses yields an empty mask with no advance.
FontGlyph RenderGlyph(FT_Face face, FT_UInt index, bool embolden);

}  // namespace sys
