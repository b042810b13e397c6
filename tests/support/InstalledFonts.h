#pragma once
// What fontconfig says is installed, asked directly rather than through the window system's font
// layer, so that a fault there cannot make a test skip instead of fail.
#include <fontconfig/fontconfig.h>

namespace testing_support {

// Whether an installed scalable face has `cp`, at `minWeight` or heavier.
inline bool FontInstalledFor(char32_t cp, int minWeight = FC_WEIGHT_THIN) {
  FcInit();
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, cp);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_WEIGHT, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  bool found = false;
  for (int i = 0; set && i < set->nfont; ++i) {
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
    if (weight >= minWeight) found = true;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcCharSetDestroy(chars);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace testing_support
