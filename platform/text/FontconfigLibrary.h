#pragma once
// fontconfig, loaded when a face is first looked up rather than linked: a start whose faces come
// from the kept matches (FaceMatchCache) never asks fontconfig anything, and then pays neither
// for loading it nor for its XML parser. The header still gives the types and signatures.
#include <fontconfig/fontconfig.h>

namespace sys {

struct FontconfigLibrary {
  decltype(&FcInit) Init;
  decltype(&FcConfigGetCurrent) ConfigGetCurrent;
  decltype(&FcConfigCreate) ConfigCreate;
  decltype(&FcConfigParseAndLoadFromMemory) ConfigParseAndLoadFromMemory;
  decltype(&FcConfigBuildFonts) ConfigBuildFonts;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternAddInteger) PatternAddInteger;
  decltype(&FcPatternAddBool) PatternAddBool;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcPatternGetBool) PatternGetBool;
  decltype(&FcPatternGetCharSet) PatternGetCharSet;
  decltype(&FcCharSetHasChar) CharSetHasChar;
  decltype(&FcFontMatch) FontMatch;
  decltype(&FcFontSort) FontSort;
  decltype(&FcFontRenderPrepare) FontRenderPrepare;
  decltype(&FcFontSetDestroy) FontSetDestroy;
  decltype(&FcConfigGetFonts) ConfigGetFonts;
  decltype(&FcFontSetCreate) FontSetCreate;
  decltype(&FcFontSetAdd) FontSetAdd;
  decltype(&FcPatternReference) PatternReference;
  decltype(&FcFontSetMatch) FontSetMatch;
};

// The library, loaded by the first call and kept. Throws std::runtime_error, then and at every
// later call, when it cannot be loaded.
const FontconfigLibrary& Fc();

}  // namespace sys
