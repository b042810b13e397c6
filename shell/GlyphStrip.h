#pragma once
// The glyph strip: a button picture of N equal cells, one per button state, with one colour
// standing for "transparent". A pure module: picture, cell count, state and the system colours in,
// an image out. Buttons keep a GlyphCache of the images they have built.
#include <array>
#include <optional>

#include "Surface.h"

namespace glyph {

enum class State { Up = 0, Disabled = 1, Pressed = 2, Latched = 3 };

// The cell count after a request: 0 is ignored (the old value stays), above 4 is taken as 4.
int NormalizeNumGlyphs(int current, int requested);
// The cell count a picture assigned while running implies: n when the width is n times the
// height (n from 1 to 4), 1 when n is larger, the current count when it is no whole multiple.
int NumGlyphsFromShape(int width, int height, int current);

// The strip's transparent colour: its bottom-left pixel, or white for a two-colour picture.
sys::Rgb TransparentColor(const sys::Surface& picture, bool monochrome);

struct Image {
  sys::Surface pixels;
  sys::Rgb transparent = 0;  // pixels of this colour are not drawn (transparent drawing)
};

// Builds the image of one state from the colours now in force; empty for an empty picture.
Image BuildImage(const sys::Surface& picture, bool monochrome, int numGlyphs, State state);

// Images per state, built on first use and kept until the picture, the cell count or the system
// colours change.
class GlyphCache {
 public:
  // `pictureGeneration` changes whenever the picture does.
  const Image& Get(const sys::Surface& picture, bool monochrome, unsigned pictureGeneration,
                   int numGlyphs, State state);

 private:
  std::array<std::optional<Image>, 4> images_;
  unsigned pictureGeneration_ = ~0u;
  int numGlyphs_ = -1;
  unsigned colorGeneration_ = ~0u;
};

}  // namespace glyph
