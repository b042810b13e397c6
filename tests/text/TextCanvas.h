#pragma once
// A white memory surface to draw text on, and what the text tests read back from it.
#include <string_view>

#include "DrawText.h"
#include "Painter.h"
#include "Surface.h"

namespace text_testing {

constexpr sys::Rgb kPaper = 0xFFFFFF;
constexpr sys::Rgb kInk = 0x102080;

// The bounding box of every pixel that is not paper; empty when nothing was drawn.
inline sys::Rect InkBox(const sys::Surface& s) {
  sys::Rect box;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Pixel(x, y) != kPaper) box = box.Union({x, y, x + 1, y + 1});
  return box;
}

struct Canvas {
  explicit Canvas(int width = 300, int height = 120) : surface(width, height, kPaper) {}
  sys::Surface surface;
  sys::Painter painter{surface};

  int Draw(const sys::Font& font, std::string_view text, sys::Rect rect, unsigned format) {
    return DrawTextA(painter, font, kInk, text, rect, format);
  }
};

inline bool SamePixels(const sys::Surface& a, const sys::Surface& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace text_testing
