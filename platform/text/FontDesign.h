#pragma once
// A face's design values in font units, the ones a font's pixel metrics are made from: read from
// the face once, and kept between runs with the face's rendered glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H

namespace sys {

struct FontDesign {
  long unitsPerEm = 0;
  // The cell: the Windows metrics of the OS/2 table, else the hhea line metrics, else FreeType's.
  long cellAscent = 0;
  long cellDescent = 0;
  long averageWidth = 0;     // OS/2 xAvgCharWidth; 0 without an OS/2 table
  long underlineTop = 0;     // the underline's top edge above the baseline
  long underlineHeight = 0;  // its thickness

  friend bool operator==(const FontDesign&, const FontDesign&) = default;
};

FontDesign DesignOf(FT_Face face);

}  // namespace sys
