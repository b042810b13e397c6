#pragma once
// Logical fonts as the windows ask for them (family, height, weight, character set) and the
// realised font that measures and draws text. Text is UTF-8. A character the font's face lacks is
// measured and drawn from an installed face that has it, at the same pixel size and weight and on
// the font's own baseline.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Color.h"
#include "FontGlyph.h"
#include "Geometry.h"

namespace sys {

class FontEngine;
class Painter;
struct FaceChoice;

// Past this a font would need glyph masks of many megabytes; no window asks for one.
constexpr int kMaxFontHeight = 4096;

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

// What a window asks for. `height` < 0 is the character height (em) in pixels, without internal
// leading; > 0 is the cell height (ascent + descent); 0 takes the default, -11.
struct FontSpec {
  std::string family;
  int height = 0;
  bool bold = false;
  int charset = DEFAULT_CHARSET;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// All in whole pixels. height = ascent + descent; internalLeading = height - em size;
// underlinePosition is the distance from the baseline down to the underline's top row.
struct TextMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int aveCharWidth = 0;
  int underlinePosition = 0;
  int underlineThickness = 0;
};

class Font {
 public:
  // Realises `spec`: picks the face and sizes it, with the program's font engine or `engine`,
  // which must outlive the font. Prefer CreateFont, which shares fonts.
  explicit Font(const FontSpec& spec);
  Font(const FontSpec& spec, FontEngine& engine);

  const FontSpec& Spec() const { return spec_; }
  const TextMetrics& Metrics() const { return metrics_; }
  int EmPixels() const { return emPixels_; }

  // Sum of the hinted advances; no kerning, as the classic text calls measure.
  int TextWidth(std::string_view utf8) const;
  int TextWidth(std::u32string_view text) const;
  // (TextWidth, Metrics().height).
  Size TextExtent(std::string_view utf8) const;
  int CharWidth(char32_t cp) const;
  // Whether the face has a glyph of its own for `cp` (else a fallback face's glyph is drawn, or
  // the missing-glyph box when no installed face has one).
  bool HasGlyph(char32_t cp) const;

  // One line, its cell's top edge at `top` (baseline at top + ascent); no background.
  void Draw(Painter& p, int x, int top, std::string_view utf8, Rgb color) const;
  void Draw(Painter& p, int x, int top, std::u32string_view text, Rgb color) const;
  // One character with its pen at x on the given baseline; returns its advance.
  int DrawChar(Painter& p, int x, int baseline, char32_t cp, Rgb color) const;
  // The pixels DrawChar at the same place may touch; empty for a character with no image.
  Rect InkBox(int x, int baseline, char32_t cp) const;

  // The face actually used, for diagnostics and tests.
  std::string FaceFamily() const;
  std::string FaceFile() const;
  // The file `cp` is drawn from: FaceFile(), or the fallback face's.
  std::string FaceFileFor(char32_t cp) const;

 private:
  // Where `cp` is drawn from: the face chosen, that face sized to `emPixels` (0: unsized) and the
  // glyph's index in it.
  struct GlyphSource {
    const FaceChoice* choice;
    FT_Face face;
    FT_UInt index;
  };
  GlyphSource SourceOf(char32_t cp, int emPixels) const;
  const FontGlyph& Glyph(char32_t cp) const;

  FontSpec spec_;
  FontEngine* engine_;
  const FaceChoice* choice_ = nullptr;  // owned by the font engine
  int emPixels_ = 0;
  TextMetrics metrics_;
  // Fonts are used from the window system's one thread; the cache fills as text is drawn, and
  // starts again when the desktop's text settings change.
  mutable std::unordered_map<char32_t, FontGlyph> glyphs_;
  mutable unsigned glyphsGeneration_ = 0;
  mutable bool keptTaken_ = false;  // the glyphs kept by earlier runs are in glyphs_
};

// The shared font for `spec`: the same spec (after the default height is applied) gives the same
// object. Throws std::runtime_error when no usable face is installed.
std::shared_ptr<const Font> CreateFont(const FontSpec& spec);

}  // namespace sys
