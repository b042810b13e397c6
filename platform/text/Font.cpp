#include "Font.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <tuple>

#include "FontDesign.h"
#include "FontEngine.h"
#include "FreeTypeLibrary.h"
#include "Painter.h"
#include "TextUtf8.h"

namespace sys {

namespace {

constexpr int kDefaultHeight = -11;

// Far beyond any value a face gives (FreeType's are 16-bit), small enough that a product with a
// pixel size cannot overflow.
constexpr std::int64_t kMaxFontValue = std::int64_t{1} << 40;

// value * scale / unit, rounded half away from zero and held within int; 0 without a unit.
int Scale(std::int64_t value, std::int64_t scale, std::int64_t unit) {
  if (unit <= 0) return 0;
  value = std::clamp(value, -kMaxFontValue, kMaxFontValue);
  scale = std::clamp<std::int64_t>(scale, 0, kMaxFontValue);
  unit = std::min(unit, kMaxFontValue);
  const std::int64_t n = value * scale * 2;
  const std::int64_t d = 2 * unit;
  return SaturateToInt(n >= 0 ? (n + unit) / d : -((-n + unit) / d));
}

int EmFor(int height, const FontDesign& design) {
  if (height < 0) return std::min(-height, kMaxFontHeight);
  const long cellUnits = design.cellAscent + design.cellDescent;
  if (cellUnits <= 0) return height;
  // A cell far smaller than its em would make a font far larger than asked for.
  return std::clamp(Scale(height, design.unitsPerEm, cellUnits), 1, kMaxFontHeight);
}

TextMetrics MetricsOf(const FontDesign& design, int em) {
  const long upem = design.unitsPerEm;
  TextMetrics m;
  m.ascent = Scale(design.cellAscent, em, upem);
  m.descent = Scale(design.cellDescent, em, upem);
  m.height = SaturateToInt(std::int64_t{m.ascent} + m.descent);
  m.internalLeading = SaturateToInt(std::int64_t{m.height} - em);
  if (design.averageWidth != 0) m.aveCharWidth = Scale(design.averageWidth, em, upem);
  m.underlineThickness = std::max(1, Scale(design.underlineHeight, em, upem));
  // Keep the line inside the cell, so that clipping to the text's rectangle never cuts it.
  m.underlinePosition = std::max(0, Scale(-design.underlineTop, em, upem));
  m.underlinePosition = std::min<std::int64_t>(
      m.underlinePosition,
      std::max<std::int64_t>(0, std::int64_t{m.descent} - m.underlineThickness));
  return m;
}

}  // namespace

Font::Font(const FontSpec& spec) : Font(spec, FontEngine::Instance()) {}

Font::Font(const FontSpec& spec, FontEngine& engine) : spec_(spec), engine_(&engine) {
  if (spec_.height == 0) spec_.height = kDefaultHeight;
  if (spec_.height < -kMaxFontHeight || spec_.height > kMaxFontHeight)
    throw std::invalid_argument("font height " + std::to_string(spec_.height) + " is out of range");
  choice_ = &engine.Resolve(spec_.family, spec_.bold, spec_.charset == RUSSIAN_CHARSET);
  const FontDesign& design = engine.Design(*choice_);
  emPixels_ = EmFor(spec_.height, design);
  metrics_ = MetricsOf(design, emPixels_);
  if (metrics_.aveCharWidth <= 0) metrics_.aveCharWidth = CharWidth(U'x');
}

Font::GlyphSource Font::SourceOf(char32_t cp, int emPixels) const {
  FontEngine& engine = *engine_;
  // The own face's character map first: text it covers never reaches fontconfig.
  FT_Face face = engine.Face(*choice_, emPixels);
  if (const FT_UInt index = Ft().Get_Char_Index(face, cp); index != 0)
    return {choice_, face, index};
  if (const FaceChoice* fallback = engine.Fallback(*choice_, spec_.bold, cp)) {
    FT_Face other = engine.Face(*fallback, emPixels);
    return {fallback, other, Ft().Get_Char_Index(other, cp)};
  }
  return {choice_, face, 0};
}

const FontGlyph& Font::Glyph(char32_t cp) const {
  if (glyphsGeneration_ != TextRenderingGeneration()) {
    glyphs_.clear();
    keptTaken_ = false;
    glyphsGeneration_ = TextRenderingGeneration();
  }
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  FontEngine& engine = *engine_;
  const TextRendering& settings = CurrentTextRendering();
  if (!keptTaken_) {
    // What earlier runs kept is taken whole at the first character missing, not a character at
    // a time: a clock's digits would each be looked up and copied, growing the heap, in the
    // second they first show.
    keptTaken_ = true;
    if (const auto* kept = engine.KeptGlyphs(*choice_, emPixels_, settings))
      for (const auto& [c, glyph] : *kept) glyphs_.emplace(c, glyph);
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  }
  // Faces are shared by every size of their file: the source comes sized to this font. Its glyph
  // is placed against this font's pen and baseline, so mixed text keeps one line.
  const GlyphSource source = SourceOf(cp, emPixels_);
  FontGlyph glyph = RenderGlyph(source.face, source.index, source.choice->embolden, settings);
  // Only the own face's glyphs are kept: a fallback depends on what else is installed.
  if (source.choice == choice_ && source.index != 0)
    engine.KeepGlyph(*choice_, emPixels_, settings, cp, glyph);
  return glyphs_.emplace(cp, std::move(glyph)).first->second;
}

int Font::CharWidth(char32_t cp) const {
  return Glyph(cp).advance;
}

bool Font::HasGlyph(char32_t cp) const {
  return Ft().Get_Char_Index(engine_->Face(*choice_, 0), cp) != 0;
}

int Font::TextWidth(std::u32string_view text) const {
  std::int64_t width = 0;
  for (char32_t cp : text) width = SaturateToInt(width + CharWidth(cp));
  return static_cast<int>(width);
}

int Font::TextWidth(std::string_view utf8) const {
  return TextWidth(DecodeUtf8(utf8));
}

Size Font::TextExtent(std::string_view utf8) const {
  return {TextWidth(utf8), metrics_.height};
}

int Font::DrawChar(Painter& p, int x, int baseline, char32_t cp, Rgb color) const {
  const FontGlyph& g = Glyph(cp);
  if (g.mask.empty()) return g.advance;
  const int left = SaturateToInt(std::int64_t{x} + g.left);
  const int top = SaturateToInt(std::int64_t{baseline} - g.top);
  if (g.subpixel) {
    p.BlendSubpixelMask(left, top, g.mask.data(), g.width, g.height, g.width * 3, color);
  } else {
    p.BlendMask(left, top, g.mask.data(), g.width, g.height, g.width, color);
  }
  return g.advance;
}

Rect Font::InkBox(int x, int baseline, char32_t cp) const {
  const FontGlyph& g = Glyph(cp);
  if (g.mask.empty()) return {};
  return Rect::FromSize(SaturateToInt(std::int64_t{x} + g.left),
                        SaturateToInt(std::int64_t{baseline} - g.top), g.width, g.height);
}

void Font::Draw(Painter& p, int x, int top, std::u32string_view text, Rgb color) const {
  const int baseline = SaturateToInt(std::int64_t{top} + metrics_.ascent);
  for (char32_t cp : text) x = SaturateToInt(std::int64_t{x} + DrawChar(p, x, baseline, cp, color));
}

void Font::Draw(Painter& p, int x, int top, std::string_view utf8, Rgb color) const {
  Draw(p, x, top, std::u32string_view(DecodeUtf8(utf8)), color);
}

std::string Font::FaceFamily() const {
  return choice_->family;
}
std::string Font::FaceFile() const {
  return choice_->file;
}
std::string Font::FaceFileFor(char32_t cp) const {
  return SourceOf(cp, 0).choice->file;
}

std::shared_ptr<const Font> CreateFont(const FontSpec& spec) {
  static std::map<std::tuple<std::string, int, bool, int>, std::shared_ptr<const Font>> fonts;
  const int height = spec.height == 0 ? kDefaultHeight : spec.height;
  const auto key = std::make_tuple(spec.family, height, spec.bold, spec.charset);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  auto font = std::make_shared<const Font>(spec);
  fonts.emplace(key, font);
  return font;
}

}  // namespace sys
