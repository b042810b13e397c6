#pragma once
// 24-bit colours as the window system stores them: 0x00RRGGBB in a 32-bit word, the layout of the
// top-level surfaces, so pixels copy without conversion.
#include <cstdint>

namespace sys {

using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 255) << 16) | (static_cast<Rgb>(g & 255) << 8) |
         static_cast<Rgb>(b & 255);
}
constexpr int RedOf(Rgb c) {
  return (c >> 16) & 255;
}
constexpr int GreenOf(Rgb c) {
  return (c >> 8) & 255;
}
constexpr int BlueOf(Rgb c) {
  return c & 255;
}

}  // namespace sys
