#include "FrameGlyphs.h"

#include <array>

namespace sys::wayland {
namespace {

// A short bar at the bottom.
constexpr std::array<std::string_view, 2> kMinimize = {
    "######",
    "######",
};

// A window with a thick top.
constexpr std::array<std::string_view, 9> kMaximize = {
    "#########",  //
    "#########",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#########",
};

// Two such windows, the front one covering the lower left of the back one.
constexpr std::array<std::string_view, 9> kRestore = {
    "..######",  //
    "..######",  //
    "..#....#",  //
    "######.#",  //
    "######.#",  //
    "#....###",  //
    "#....#..",  //
    "#....#..",  //
    "######..",
};

// An X of strokes two pixels wide.
constexpr std::array<std::string_view, 7> kClose = {
    "##....##",  //
    ".##..##.",  //
    "..####..",  //
    "...##...",  //
    "..####..",  //
    ".##..##.",  //
    "##....##",
};

}  // namespace

Glyph GlyphOf(GlyphKind kind) {
  switch (kind) {
    case GlyphKind::Minimize:
      return {{4, 9}, kMinimize};
    case GlyphKind::Maximize:
      return {{3, 2}, kMaximize};
    case GlyphKind::Restore:
      return {{3, 2}, kRestore};
    case GlyphKind::Close:
      return {{4, 3}, kClose};
  }
  return {};
}

void DrawGlyph(Painter& p, const Glyph& glyph, Point at, Rgb color) {
  for (int y = 0; y < glyph.Height(); ++y) {
    const std::string_view row = glyph.rows[y];
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[x] == '#') p.SetPixel(at.x + x, at.y + y, color);
  }
}

}  // namespace sys::wayland
