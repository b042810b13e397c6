#pragma once
// Opening a font file for FreeType through reads rather than a memory map: FreeType then copies
// only the tables and glyphs it uses, where a mapped file costs resident pages for everything the
// kernel reads ahead. The small reads go through a block cache, so that a face costs a few dozen
// system calls rather than hundreds.
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FileBlockCache.h"

namespace sys {

// Throws std::runtime_error when the file cannot be opened or is no font. `blocks` must outlive
// the face.
FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index,
                     FileBlockCache& blocks);

}  // namespace sys
