#pragma once
// Opening a font file for FreeType through reads rather than a memory map: FreeType then copies
// only the tables and glyphs it uses, where a mapped file costs resident pages for everything the
// kernel reads ahead.
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sys {

// Throws std::runtime_error when the file cannot be opened or is no font.
FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index);

}  // namespace sys
