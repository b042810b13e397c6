#pragma once
// Test strips written as pixel tables, encoded as real BMP files and read back as the program
// reads its pictures; and distinct system colours, so that every recolouring is visible.
#include <string>

#include "Bmp.h"
#include "PixTableFormat.h"
#include "SysColors.h"

namespace striptest {

constexpr sys::Rgb kWhite = sys::MakeRgb(255, 255, 255);
constexpr sys::Rgb kGrey = sys::MakeRgb(128, 128, 128);
constexpr sys::Rgb kGrey127 = sys::MakeRgb(127, 127, 127);
constexpr sys::Rgb kBlack = sys::MakeRgb(0, 0, 0);
constexpr sys::Rgb kOlive = sys::MakeRgb(128, 128, 0);
constexpr sys::Rgb kRed = sys::MakeRgb(255, 0, 0);

// `body` holds the palette lines and rows after the header.
inline sys::Bitmap Strip(int width, int height, int bits, const std::string& body) {
  const std::string text = "width " + std::to_string(width) + "\nheight " + std::to_string(height) +
                           "\nbits " + std::to_string(bits) + "\n" + body;
  return sys::ReadBmp(pixtable::EncodeBmp(pixtable::ParsePixTable(text, "strip")));
}

// The palette the tables of these tests use.
inline const char* kPalette =
    "X = 0 0 0\n"
    ". = 255 255 255\n"
    "g = 128 128 128\n"
    "h = 127 127 127\n"
    "o = 128 128 0\n"
    "r = 255 0 0\n";

// Button colours unlike each other and unlike the picture colours.
class DistinctColors {
 public:
  static constexpr sys::Rgb kFace = sys::MakeRgb(10, 20, 30);
  static constexpr sys::Rgb kHighlight = sys::MakeRgb(250, 240, 230);
  static constexpr sys::Rgb kShadow = sys::MakeRgb(100, 90, 80);
  DistinctColors() {
    sys::SetSysColors({{sys::COLOR_BTNFACE, kFace},
                       {sys::COLOR_BTNHIGHLIGHT, kHighlight},
                       {sys::COLOR_BTNSHADOW, kShadow}});
  }
  ~DistinctColors() { sys::ResetSysColors(); }
};

}  // namespace striptest
