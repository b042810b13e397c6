#pragma once
// The pictures on the caption boxes (and beside the window menu's entries), drawn pixel by
// pixel from small tables: minimize, maximize, restore and close.
#include <span>
#include <string_view>

#include "Painter.h"

namespace sys::wayland {

// Rows of a picture, '#' for a pixel in the glyph's colour, anything else left as it is. `at` is
// where the picture's top-left corner goes within a caption box of the classic size.
struct Glyph {
  Point at;
  std::span<const std::string_view> rows;
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Height() const { return static_cast<int>(rows.size()); }
};

enum class GlyphKind { Minimize, Maximize, Restore, Close };
Glyph GlyphOf(GlyphKind kind);

// Draws the rows with their top-left corner at `at`.
void DrawGlyph(Painter& p, const Glyph& glyph, Point at, Rgb color);

}  // namespace sys::wayland
