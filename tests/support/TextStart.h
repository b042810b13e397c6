#pragma once
// A program's start as far as its text goes, on a font engine of its own: the fonts the five
// programs' windows ask for, each measured and a line of text laid out and drawn with it, then
// the engine ended, which writes what it kept. Two starts that draw the same are alike pixel for
// pixel, so a start on a cache shows whether the cache changed what the user sees.
#include <string>
#include <string_view>
#include <vector>

#include "DrawText.h"
#include "Font.h"
#include "FontEngine.h"
#include "Painter.h"
#include "Surface.h"
#include "TextFormat.h"

namespace testing_support {

// The fonts of the programs' forms.
inline const std::vector<sys::FontSpec>& ProgramFonts() {
  static const std::vector<sys::FontSpec> fonts{
      {"Tahoma", -11, false, sys::DEFAULT_CHARSET},
      {"Tahoma", -11, true, sys::DEFAULT_CHARSET},
      {"Tahoma", -16, false, sys::DEFAULT_CHARSET},
      {"Times New Roman", -13, true, sys::RUSSIAN_CHARSET},
      {"Times New Roman", -15, true, sys::RUSSIAN_CHARSET},
      {"Palatino Linotype", -96, true, sys::ANSI_CHARSET},
  };
  return fonts;
}

constexpr std::string_view kStartText = "Дания &Закрыть Ag:1 10:45:07";

struct TextStart {
  std::vector<sys::TextMetrics> metrics;
  std::vector<int> widths;
  sys::Surface picture;

  bool SameAs(const TextStart& o) const {
    if (metrics.size() != o.metrics.size() || widths != o.widths) return false;
    for (std::size_t i = 0; i < metrics.size(); ++i) {
      const sys::TextMetrics& a = metrics[i];
      const sys::TextMetrics& b = o.metrics[i];
      if (a.height != b.height || a.ascent != b.ascent || a.descent != b.descent ||
          a.internalLeading != b.internalLeading || a.aveCharWidth != b.aveCharWidth ||
          a.underlinePosition != b.underlinePosition ||
          a.underlineThickness != b.underlineThickness)
        return false;
    }
    if (picture.Width() != o.picture.Width() || picture.Height() != o.picture.Height())
      return false;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) != o.picture.Pixel(x, y)) return false;
    return true;
  }
};

// With `kept` the engine's files (none: nothing kept).
inline TextStart StartText(const sys::FontEngine::KeptFiles& kept,
                           std::string_view text = kStartText) {
  constexpr int kLine = 140;
  TextStart out;
  out.picture = sys::Surface(1200, kLine * static_cast<int>(ProgramFonts().size()), 0xFFFFFF);
  sys::Painter painter(out.picture);
  sys::FontEngine engine(kept);
  int top = 0;
  for (const sys::FontSpec& spec : ProgramFonts()) {
    const sys::Font font(spec, engine);
    out.metrics.push_back(font.Metrics());
    out.widths.push_back(font.TextWidth(text));
    sys::Rect line{0, top, out.picture.Width(), top + kLine};
    sys::DrawTextA(painter, font, 0x102080, text, line, sys::DT_SINGLELINE | sys::DT_EXPANDTABS);
    top += kLine;
  }
  return out;
}

}  // namespace testing_support
