/*
 * Turns one glyph of a sized FreeType face into a byte mask with its offsets and advance.
 * RenderGlyph first loads the glyph with fixed flags to get the advance, then ModeFor translates
 * the settings into load flags and a render mode, and the glyph is loaded again only if those
 * flags differ. CopyCoverage unpacks FreeType's bitmap, finding its rows through RowOf. The glyph
 * slot belongs to the face and the next load overwrites it, so the mask is copied out before
 * returning.
 */
#include "FontGlyph.h"

#include "FreeTypeLibrary.h"

#include <cstdlib>

namespace sys {

namespace {

// The classic rendering, which the designed layouts were measured with.
constexpr FT_Int32 kDesignedLoad = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

struct GlyphMode {
  FT_Int32 load = kDesignedLoad;
  FT_Render_Mode render = FT_RENDER_MODE_NORMAL;
  bool bgr = false;  // subpixel stripes in blue-green-red order
};

GlyphMode ModeFor(const TextRendering& s) {
  using Subpixel = TextRendering::Subpixel;
  GlyphMode mode;
  const bool mono = s.antialias == TextRendering::Switch::Off;
  const bool horizontal = s.rgba == Subpixel::Rgb || s.rgba == Subpixel::Bgr;
  const bool vertical = s.rgba == Subpixel::Vrgb || s.rgba == Subpixel::Vbgr;
  FT_Int32 target = FT_LOAD_TARGET_NORMAL;
  // Without antialiasing the stripe order is ignored.
  if (mono) {
    mode.render = FT_RENDER_MODE_MONO;
    target = FT_LOAD_TARGET_MONO;
  } else if (horizontal || vertical) {
    mode.render = horizontal ? FT_RENDER_MODE_LCD : FT_RENDER_MODE_LCD_V;
    target = horizontal ? FT_LOAD_TARGET_LCD : FT_LOAD_TARGET_LCD_V;
    mode.bgr = s.rgba == Subpixel::Bgr || s.rgba == Subpixel::Vbgr;
  }
  TextRendering::HintStyle style = s.hintStyle;
  if (s.hinting == TextRendering::Switch::Off) style = TextRendering::HintStyle::None;
  switch (style) {
    case TextRendering::HintStyle::None:
      // Only the fitting of the outline is dropped: mode.render still follows the antialias and
      // stripe settings.
      mode.load = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
      break;
    case TextRendering::HintStyle::Slight:
      // Vertical fitting only, for every kind of rendering.
      mode.load = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
      break;
    default:  // medium and full alike: FreeType has one full hinting per rendering target
      // For gray rendering this equals kDesignedLoad, because the normal target adds no bits, and
      // RenderGlyph then skips its second load.
      mode.load = target | FT_LOAD_NO_BITMAP;
      break;
  }
  return mode;
}

// The rows of `bm` top-down, whichever way FreeType stored them.
const unsigned char* RowOf(const FT_Bitmap& bm, int y) {
  const int pitch = bm.pitch;
  // With a negative pitch the top row is the last in memory: for 5 rows and a pitch of -8 it
  // starts at buffer + 32, and adding the pitch steps down the glyph. Needs at least one row,
  // since rows is unsigned.
  const unsigned char* first =
      pitch >= 0 ? bm.buffer : bm.buffer + static_cast<std::ptrdiff_t>(bm.rows - 1) * -pitch;
  return first + static_cast<std::ptrdiff_t>(y) * pitch;
}

void CopyCoverage(const FT_Bitmap& bm, const GlyphMode& mode, FontGlyph& g) {
  switch (bm.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.mask.resize(static_cast<std::size_t>(g.width) * g.height);
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          g.mask[static_cast<std::size_t>(y) * g.width + x] = RowOf(bm, y)[x];
      return;
    case FT_PIXEL_MODE_MONO:
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.mask.resize(static_cast<std::size_t>(g.width) * g.height);
      // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads byte 1 shifted
      // right by 5.
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          g.mask[static_cast<std::size_t>(y) * g.width + x] =
              (RowOf(bm, y)[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
      return;
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V: {
      const bool vertical = bm.pixel_mode == FT_PIXEL_MODE_LCD_V;
      g.subpixel = true;
      g.width = static_cast<int>(vertical ? bm.width : bm.width / 3);
      g.height = static_cast<int>(vertical ? bm.rows / 3 : bm.rows);
      g.mask.resize(static_cast<std::size_t>(g.width) * g.height * 3);
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
          std::uint8_t* out = &g.mask[(static_cast<std::size_t>(y) * g.width + x) * 3];
          for (int c = 0; c < 3; ++c) {
            // Stripes one after the other across a pixel, or down it.
            const std::uint8_t v = vertical ? RowOf(bm, y * 3 + c)[x] : RowOf(bm, y)[x * 3 + c];
            // Blue-green-red stripes are swapped here, c = 0 going to out[2], so the mask is in
            // red, green, blue order for either setting.
            out[mode.bgr ? 2 - c : c] = v;
          }
        }
      }
      return;
    }
    // Other pixel modes leave the mask empty, which RenderGlyph checks for.
    default:
      return;
  }
}

}  // namespace

FontGlyph RenderGlyph(FT_Face face, FT_UInt index, bool embolden, const TextRendering& settings) {
  FontGlyph g;
  // The advance comes from the designed hinting, so that text measures the same whatever the
  // desktop's settings.
  if (Ft().Load_Glyph(face, index, kDesignedLoad) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (embolden) Ft().GlyphSlot_Embolden(slot);
  // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 480 (7.5 pixels) gives
  // 512 >> 6 = 8. Read after emboldening, so that any widening counts.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const GlyphMode mode = ModeFor(settings);
  if (mode.load != kDesignedLoad) {
    // A failure from here on still returns the advance with an empty mask, so the text keeps its
    // spacing. The new load replaces the slot's outline, hence the second emboldening.
    if (Ft().Load_Glyph(face, index, mode.load) != 0) return g;
    if (embolden) Ft().GlyphSlot_Embolden(slot);
  }
  if (Ft().Render_Glyph(slot, mode.render) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.width == 0 || bm.rows == 0) return g;
  CopyCoverage(bm, mode, g);
  // A striped bitmap less than three samples across divides down to zero width but keeps its
  // height; both are cleared so that the size agrees with the empty mask.
  if (g.mask.empty()) {
    g.width = g.height = 0;
    return g;
  }
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  return g;
}

}  // namespace sys
