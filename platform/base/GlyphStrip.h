#pragma once
// The glyph strip: a button picture of N equal cells, one per button state, with one colour
// standing for "transparent". A pure module: picture, cell count, state and the face colours in,
// an image out. Speed, bitmap and spin buttons keep a GlyphCache of the images they have built.
#include <array>
#include <optional>

#include "Painter.h"
#include "Surface.h"

namespace glyph {

// The button states in the order of the cells that serve them.
enum class State { Up = 0, Disabled = 1, Pressed = 2, Latched = 3 };

// The cell count after a request: 0 (or less) is ignored and the old value stays; above 4 is 4.
int NormalizeNumGlyphs(int current, int requested);
// The cell count a picture assigned while running implies: n when the width is n times the
// height (n from 1 to 4), 1 when n is larger, the current count when it is no whole multiple.
int NumGlyphsFromShape(int width, int height, int current);

// The strip's transparent colour: its bottom-left pixel, or white for a two-colour picture.
sys::Rgb TransparentColor(const sys::Surface& picture, bool monochrome);

// The cell a state shows for a strip of `numGlyphs` cells: its own, or cell 0 when the strip has
// none for it. The disabled state of a one-cell strip is the etched image instead (BuildImage).
int CellOf(State state, int numGlyphs);

// The colours a button face is drawn in (the system's, as a rule), with a number that changes
// whenever they do.
struct FaceColors {
  sys::Rgb face = 0, highlight = 0, shadow = 0;
  unsigned generation = 0;
};

struct Image {
  sys::Surface pixels;
  sys::Rgb transparent = 0;  // the colour that stands for "not drawn"
};

// Builds the image of one state in those colours; empty for an empty picture.
Image BuildImage(const sys::Surface& picture, bool monochrome, int numGlyphs, State state,
                 const FaceColors& colors);

// Draws an image with its top-left at `dest`. Transparent drawing leaves what lies beneath where
// the image has its transparent colour; opaque drawing puts the button face colour there.
void DrawImage(sys::Painter& p, const Image& image, sys::Point dest, bool transparent,
               sys::Rgb face);

// Images per state, built on first use and kept until the picture, the cell count or the face
// colours change.
class GlyphCache {
 public:
  // `pictureGeneration` changes whenever the picture does.
  const Image& Get(const sys::Surface& picture, bool monochrome, unsigned pictureGeneration,
                   int numGlyphs, State state, const FaceColors& colors);

 private:
  std::array<std::optional<Image>, 4> images_;
  unsigned pictureGeneration_ = ~0u;
  int numGlyphs_ = -1;
  unsigned colorGeneration_ = ~0u;
};

}  // namespace glyph
