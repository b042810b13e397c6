/*
 * Cuts a button picture into equal cells and turns the cell for a state into an image with its own
 * transparent colour. BuildImage takes one of three ways: a plain copy of a cell, a recoloured
 * copy of cell 1 for a disabled button, or an etched image when the strip has a single cell.
 * GlyphCache::Get calls it on the first request for a state and keeps the result, and DrawImage
 * puts an image on a painter. Pictures too small to give a cell a width yield an empty image,
 * which DrawImage passes over.
 */
#include "GlyphStrip.h"

#include <algorithm>

namespace glyph {
namespace {

constexpr sys::Rgb kWhite = sys::MakeRgb(255, 255, 255);
constexpr sys::Rgb kGrey = sys::MakeRgb(128, 128, 128);
constexpr sys::Rgb kBlack = sys::MakeRgb(0, 0, 0);
// Pixels are masked with this before they are compared or stored, so a stray top byte cannot make
// a white pixel differ from kWhite.
constexpr sys::Rgb kColorBits = 0x00FFFFFF;

// Keeps the divisor in BuildImage above zero and the cell index within the four states: 0 becomes
// 1, and 7 becomes 4.
int ClampCells(int numGlyphs) {
  return std::clamp(numGlyphs, 1, 4);
}

// The cell must exist in the picture, as there is no bounds check here: cell 2 at width 16 reads
// columns 32 to 47.
sys::Surface CopyCell(const sys::Surface& picture, int cell, int cellWidth) {
  sys::Surface out(cellWidth, picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < cellWidth; ++x)
      out.SetPixel(x, y, picture.Pixel(cell * cellWidth + x, y) & kColorBits);
  return out;
}

// Needs at least one row and one column; the callers rule out empty pictures first.
sys::Rgb BottomLeft(const sys::Surface& s) {
  return s.Pixel(0, s.Height() - 1) & kColorBits;
}

// Cell 1 recoloured for a disabled button. Each pixel is judged on its colour before any step, and
// a later step wins: a white transparent colour ends as the face colour.
Image RecolouredDisabledCell(const sys::Surface& picture, bool monochrome, int cellWidth,
                             const FaceColors& colors) {
  // Taken from the whole strip, so it is the corner of cell 0, even though the pixels compared
  // with it come from cell 1.
  const sys::Rgb stripTransparent = TransparentColor(picture, monochrome);
  const sys::Rgb face = colors.face, highlight = colors.highlight, shadow = colors.shadow;
  // The transparent colour is filled in after the loop, because the corner pixel may itself be
  // recoloured.
  Image img{CopyCell(picture, 1, cellWidth), 0};
  for (int y = 0; y < img.pixels.Height(); ++y)
    for (int x = 0; x < cellWidth; ++x) {
      const sys::Rgb c = img.pixels.Pixel(x, y);
      sys::Rgb out = c;
      if (c == kWhite) out = highlight;
      if (c == kGrey) out = shadow;
      if (c == stripTransparent) out = face;
      img.pixels.SetPixel(x, y, out);
    }
  // A two-colour picture's transparent white became the face colour whatever lies bottom-left.
  img.transparent = monochrome ? face : BottomLeft(img.pixels);
  return img;
}

// The etched image of a one-cell strip: black pixels as a shadow with a highlight copy one pixel
// right and below, on the face colour, which stays transparent.
Image EtchedImage(const sys::Surface& picture, int cellWidth, const FaceColors& colors) {
  const sys::Rgb face = colors.face, highlight = colors.highlight, shadow = colors.shadow;
  const int height = picture.Height();
  Image img{sys::Surface(cellWidth, height, face), face};
  auto black = [&](int x, int y) { return (picture.Pixel(x, y) & kColorBits) == kBlack; };
  // Stops one short of the right and bottom edges, so that the shifted highlight stays inside the
  // image.
  for (int y = 0; y + 1 < height; ++y)
    for (int x = 0; x + 1 < cellWidth; ++x)
      if (black(x, y)) img.pixels.SetPixel(x + 1, y + 1, highlight);
  // A second pass, so the shadow wins where both fall: with black at (2, 2) and (3, 3), pixel (3,
  // 3) is first highlight, then shadow.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < cellWidth; ++x)
      if (black(x, y)) img.pixels.SetPixel(x, y, shadow);
  return img;
}

}  // namespace

int NormalizeNumGlyphs(int current, int requested) {
  if (requested <= 0) return current;
  return std::min(requested, 4);
}

int NumGlyphsFromShape(int width, int height, int current) {
  // The test for a zero height has to come before the remainder, which would divide by it.
  if (width <= 0 || height <= 0 || width % height != 0) return current;
  const int n = width / height;
  // 64 x 16 gives 4, while 80 x 16 would give 5 and so counts as one cell.
  return n <= 4 ? n : 1;
}

sys::Rgb TransparentColor(const sys::Surface& picture, bool monochrome) {
  if (monochrome || picture.Height() == 0 || picture.Width() == 0) return kWhite;
  return BottomLeft(picture);
}

int CellOf(State state, int numGlyphs) {
  const int wanted = static_cast<int>(state);
  // With three cells, Pressed (2) has its own cell, but Latched (3) falls back to cell 0.
  return wanted < ClampCells(numGlyphs) ? wanted : 0;
}

Image BuildImage(const sys::Surface& picture, bool monochrome, int numGlyphs, State state,
                 const FaceColors& colors) {
  if (picture.Width() == 0 || picture.Height() == 0) return {};
  const int n = ClampCells(numGlyphs);
  // Rounds down, so leftover columns at the right are unused: 50 pixels in 4 cells give 12 each
  // and leave 2.
  const int cellWidth = picture.Width() / n;
  if (cellWidth == 0) return {};
  if (state == State::Disabled)
    return n >= 2 ? RecolouredDisabledCell(picture, monochrome, cellWidth, colors)
                  : EtchedImage(picture, cellWidth, colors);
  Image img{CopyCell(picture, CellOf(state, n), cellWidth), 0};
  // Each image is transparent where it has the colour of its own bottom-left pixel.
  img.transparent = monochrome ? kWhite : BottomLeft(img.pixels);
  return img;
}

void DrawImage(sys::Painter& p, const Image& image, sys::Point dest, bool transparent,
               sys::Rgb face) {
  if (image.pixels.Width() == 0) return;
  if (!transparent)
    p.FillRect(sys::Rect::FromSize(dest.x, dest.y, image.pixels.Width(), image.pixels.Height()),
               face);
  // The transparent colour is passed in opaque drawing too: the skipped pixels then show the face
  // colour filled in above.
  p.Blit(image.pixels, image.pixels.Bounds(), dest, image.transparent);
}

// The reference points into the cache and holds until a call with another generation or cell count
// clears the slots. `monochrome` is not compared, so a change of it has to come with a new picture
// generation.
const Image& GlyphCache::Get(const sys::Surface& picture, bool monochrome,
                             unsigned pictureGeneration, int numGlyphs, State state,
                             const FaceColors& faceColors) {
  const unsigned colors = faceColors.generation;
  if (pictureGeneration != pictureGeneration_ || numGlyphs != numGlyphs_ ||
      colors != colorGeneration_) {
    for (auto& i : images_) i.reset();
    pictureGeneration_ = pictureGeneration;
    numGlyphs_ = numGlyphs;
    colorGeneration_ = colors;
  }
  auto& slot = images_[static_cast<int>(state)];
  // An empty image fills the slot as well, so an empty picture is not built again at each call.
  if (!slot) slot = BuildImage(picture, monochrome, numGlyphs, state, faceColors);
  return *slot;
}

}  // namespace glyph
