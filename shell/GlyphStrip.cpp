/*
 * Cuts one state's cell out of a button picture and recolours it for the disabled look. BuildImage
 * keeps nothing; GlyphCache::Get calls it for a state it does not hold, and drops all its images
 * once the picture, the cell count or the system colours change. Colours are compared as 24-bit
 * values, so CopyCell and BottomLeft mask off the top byte.
 */
#include "GlyphStrip.h"

#include "SysColors.h"

namespace glyph {
namespace {

constexpr sys::Rgb kWhite = sys::MakeRgb(255, 255, 255);
constexpr sys::Rgb kGrey = sys::MakeRgb(128, 128, 128);
constexpr sys::Rgb kBlack = 0;

sys::Surface CopyCell(const sys::Surface& picture, int cell, int cellWidth) {
  sys::Surface out(cellWidth, picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < cellWidth; ++x)
      out.SetPixel(x, y, picture.Pixel(cell * cellWidth + x, y) & 0x00FFFFFF);
  return out;
}

sys::Rgb BottomLeft(const sys::Surface& s) { return s.Pixel(0, s.Height() - 1) & 0x00FFFFFF; }

}  // namespace

int NormalizeNumGlyphs(int current, int requested) {
  if (requested <= 0) return current;
  return requested > 4 ? 4 : requested;
}

// A 64x16 picture gives 4, 80x16 gives 1 because 5 is too many, and 40x16 keeps the current count.
// The height is tested before the % so that it never divides by zero.
int NumGlyphsFromShape(int width, int height, int current) {
  if (width <= 0 || height <= 0 || width % height != 0) return current;
  const int n = width / height;
  return n >= 1 && n <= 4 ? n : 1;
}

sys::Rgb TransparentColor(const sys::Surface& picture, bool monochrome) {
  if (monochrome) return kWhite;
  return BottomLeft(picture);
}

Image BuildImage(const sys::Surface& picture, bool monochrome, int numGlyphs, State state) {
  Image img;
  if (picture.Width() == 0 || picture.Height() == 0) return img;
  const int n = numGlyphs < 1 ? 1 : numGlyphs;
  // The division rounds down: 35 pixels in 2 cells make 17 each, and the last column is not used.
  const int cellWidth = picture.Width() / n;
  if (cellWidth == 0) return img;
  const sys::Rgb stripTransparent = TransparentColor(picture, monochrome);
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  const sys::Rgb highlight = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb shadow = sys::GetSysColor(sys::COLOR_BTNSHADOW);

  if (state == State::Disabled && n >= 2) {
    // Each pixel is judged on its colour in the strip's cell 1; a later rule wins.
    const sys::Surface cell = CopyCell(picture, 1, cellWidth);
    img.pixels = cell;
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cellWidth; ++x) {
        const sys::Rgb c = cell.Pixel(x, y);
        sys::Rgb out = c;
        // The three tests look at c, not at out, so in a strip with a white background white ends
        // as face, not highlight.
        if (c == kWhite) out = highlight;
        if (c == kGrey) out = shadow;
        if (c == stripTransparent) out = face;
        img.pixels.SetPixel(x, y, out);
      }
  } else if (state == State::Disabled) {
    // The etched image: black pixels as a shadow with a highlight copy one right and below.
    const sys::Surface cell = CopyCell(picture, 0, cellWidth);
    img.pixels = sys::Surface(cellWidth, cell.Height(), face);
    // Highlights get a pass of their own, first: with black at (3, 3) and (4, 4), the first one's
    // highlight lands on (4, 4) and the shadow pass then covers it.
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cellWidth; ++x)
        if (cell.Pixel(x, y) == kBlack && x + 1 < cellWidth && y + 1 < cell.Height())
          img.pixels.SetPixel(x + 1, y + 1, highlight);
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cellWidth; ++x)
        if (cell.Pixel(x, y) == kBlack) img.pixels.SetPixel(x, y, shadow);
  } else {
    const int wanted = static_cast<int>(state);
    // A state without a cell shows the first one: Pressed is 2, so a two-cell strip uses cell 0.
    img.pixels = CopyCell(picture, wanted < n ? wanted : 0, cellWidth);
  }
  // Each image is transparent where it has the colour of its own bottom-left pixel.
  img.transparent = monochrome && state != State::Disabled ? kWhite : BottomLeft(img.pixels);
  return img;
}

const Image& GlyphCache::Get(const sys::Surface& picture, bool monochrome,
                             unsigned pictureGeneration, int numGlyphs, State state) {
  const unsigned colors = sys::SysColorGeneration();
  if (pictureGeneration != pictureGeneration_ || numGlyphs != numGlyphs_ ||
      colors != colorGeneration_) {
    for (auto& i : images_) i.reset();
    pictureGeneration_ = pictureGeneration;
    numGlyphs_ = numGlyphs;
    colorGeneration_ = colors;
  }
  auto& slot = images_[static_cast<int>(state)];
  if (!slot) slot = BuildImage(picture, monochrome, numGlyphs, state);
  // The reference points into the cache. A later call that finds a changed key empties the slot,
  // so callers must not hold on to it.
  return *slot;
}

}  // namespace glyph
