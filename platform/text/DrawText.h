#pragma once
// The classic text drawing call: lines, alignment, tabs, accelerator prefixes and clipping.
#include <string_view>

#include "Font.h"
#include "Geometry.h"
#include "TextFormat.h"
#include "TextPlacement.h"
#include "TextPrefix.h"

namespace sys {

class Painter;

// Draws `text` (UTF-8) into `rect` with `font` in `color`, no background. Returns the height of
// the text drawn; with DT_SINGLELINE and DT_VCENTER or DT_BOTTOM, the distance from rect.top to
// the bottom of the line instead. DT_CENTER puts a line at left + (width - lineWidth) / 2 in C++
// integer division, truncating toward zero, so a line wider than the rectangle overhangs both
// sides alike. With DT_CALCRECT nothing is drawn: rect.right and rect.bottom are set to fit the
// text (DT_WORDBREAK wraps at the rectangle's current width).
int DrawTextA(Painter& p, const Font& font, Rgb color, std::string_view text, Rect& rect,
              unsigned format);

// Draws what PlaceText laid out for `rect` with `format` (DT_CALCRECT aside), moved by `offset`,
// as DrawTextA would draw it into `rect` moved so; returns what DrawTextA returns.
int DrawPlacedText(Painter& p, const Font& font, Rgb color, const TextPlacement& placement,
                   const Rect& rect, unsigned format, Point offset = {});

// The size DT_CALCRECT would give, without wrapping.
Size MeasureText(const Font& font, std::string_view text, unsigned format);

}  // namespace sys
