#pragma once
// One rendered glyph: its coverage mask and where it sits against the pen.
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "TextRendering.h"

namespace sys {

struct FontGlyph {
  // width * height coverage bytes, rows top-down, pitch = width; a subpixel glyph has three per
  // pixel, the coverage of its red, green and blue stripes in that order (pitch = 3 * width).
  std::vector<std::uint8_t> mask;
  bool subpixel = false;
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen to the mask's left column
  int top = 0;      // from the baseline up to the mask's top row
  int advance = 0;  // hinted advance, whole pixels
};

// Loads, hints and renders glyph `index` of `face` (already sized) as `settings` ask; index 0
// renders as the face's missing-glyph box. The advance is the fully hinted one whatever the
// settings. A glyph FreeType refuses yields an empty mask with no advance.
FontGlyph RenderGlyph(FT_Face face, FT_UInt index, bool embolden, const TextRendering& settings);

}  // namespace sys
