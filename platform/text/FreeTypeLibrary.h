#pragma once
// FreeType, loaded when a face is first opened rather than linked: a start that finds its glyphs
// kept (GlyphImageCache) opens no face, and then pays neither for loading FreeType nor for the
// libraries Debian's FreeType brings (libpng, zlib, brotli). The headers still give the types and
// signatures.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H
#include FT_MODULE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <optional>
#include <string>

namespace sys {

struct FreeTypeLibrary {
  decltype(&FT_Init_FreeType) Init_FreeType;
  decltype(&FT_Done_FreeType) Done_FreeType;
  decltype(&FT_Library_Version) Library_Version;
  decltype(&FT_Property_Set) Property_Set;
  decltype(&FT_Library_SetLcdFilter) Library_SetLcdFilter;
  decltype(&FT_Open_Face) Open_Face;
  decltype(&FT_Done_Face) Done_Face;
  decltype(&FT_Select_Charmap) Select_Charmap;
  decltype(&FT_New_Size) New_Size;
  decltype(&FT_Activate_Size) Activate_Size;
  decltype(&FT_Set_Pixel_Sizes) Set_Pixel_Sizes;
  decltype(&FT_Get_Char_Index) Get_Char_Index;
  decltype(&FT_Get_Sfnt_Table) Get_Sfnt_Table;
  decltype(&FT_Load_Glyph) Load_Glyph;
  decltype(&FT_GlyphSlot_Embolden) GlyphSlot_Embolden;
  decltype(&FT_Render_Glyph) Render_Glyph;
  // The file it was loaded from.
  std::string file;
};

// The library, loaded by the first call and kept. Throws std::runtime_error, then and at every
// later call, when it cannot be loaded.
const FreeTypeLibrary& Ft();

// What would be loaded, as a text that names FreeType's file and the loader's cache with their
// sizes, times and inodes: while both are unchanged and neither LD_PRELOAD nor a folder of
// LD_LIBRARY_PATH brings another FreeType, the same FreeType would be loaded again. Loads
// FreeType; empty when the loader is redirected so, or when the file is not known.
std::string FreeTypeIdentity();
// Whether `identity`, made by FreeTypeIdentity in an earlier run, still holds, without loading.
bool FreeTypeIdentityHolds(const std::string& identity);

}  // namespace sys
