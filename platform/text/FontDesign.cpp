/*
 * Reads a face's design values in font units, taking cell and underline from the font's tables
 * where usable, else from FreeType's face fields.
 */
#include "FontDesign.h"

#include "FreeTypeLibrary.h"

namespace sys {

FontDesign DesignOf(FT_Face face) {
  FontDesign d;
  d.unitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(Ft().Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(Ft().Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // Windows metrics that are both 0 would give an empty cell, so they fall through to hhea.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    d.cellAscent = os2->usWinAscent;
    d.cellDescent = os2->usWinDescent;
  } else if (hhea && hhea->Ascender - hhea->Descender > 0) {
    d.cellAscent = hhea->Ascender;
    // hhea counts depth below the baseline as negative: 1900 and -500 make a cell of 2400 with
    // descent 500.
    d.cellDescent = -hhea->Descender;
  } else {
    d.cellAscent = face->ascender;
    d.cellDescent = -face->descender;
  }
  // When this stays 0, Font takes the width of the letter x instead.
  if (os2 && os2->version != 0xFFFF) d.averageWidth = os2->xAvgCharWidth;
  // The post table gives the underline's top edge; FreeType's own field is its centre.
  d.underlineTop = face->underline_position + face->underline_thickness / 2;
  d.underlineHeight = face->underline_thickness;
  if (const auto* post = static_cast<const TT_Postscript*>(Ft().Get_Sfnt_Table(face, FT_SFNT_POST));
      post && post->underlineThickness > 0) {
    d.underlineTop = post->underlinePosition;
    d.underlineHeight = post->underlineThickness;
  }
  return d;
}

}  // namespace sys
