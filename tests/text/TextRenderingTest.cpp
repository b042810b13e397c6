// The desktop's text settings change how glyphs become pixels, never where text goes: smoothing
// off gives one-bit glyphs, a stripe order gives subpixel glyphs in that order, hinting none or
// slight fits outlines less firmly, and what the desktop leaves unsaid keeps the classic
// greyscale rendering with full hinting.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Font.h"
#include "TextCanvas.h"
#include "TextRendering.h"

namespace {

using sys::TextRendering;
using HintStyle = TextRendering::HintStyle;
using Subpixel = TextRendering::Subpixel;
using Switch = TextRendering::Switch;

constexpr char kText[] = "Саудовская Аравия, Quick 0123";

class TextRenderingTest : public ::testing::Test {
 protected:
  void TearDown() override { sys::SetTextRendering({}); }

  // Black text on white, drawn with `settings`, and its width as measured then.
  struct Drawn {
    sys::Surface pixels;
    int width;
  };
  static Drawn Draw(const TextRendering& settings, const char* text = kText,
                    const sys::FontSpec& spec = {"Tahoma", -11, false, sys::DEFAULT_CHARSET}) {
    sys::SetTextRendering(settings);
    const auto font = sys::CreateFont(spec);
    sys::Surface s(260, 24, 0xFFFFFF);
    sys::Painter painter(s);
    font->Draw(painter, 2, 3, text, 0x000000);
    return {s, font->TextWidth(text)};
  }
  static TextRendering With(Switch antialias, Switch hinting, HintStyle style, Subpixel rgba) {
    TextRendering s;
    s.antialias = antialias;
    s.hinting = hinting;
    s.hintStyle = style;
    s.rgba = rgba;
    return s;
  }
  static TextRendering Stripes(Subpixel rgba) {
    TextRendering s;
    s.rgba = rgba;
    return s;
  }
  static TextRendering Hinted(HintStyle style) {
    TextRendering s;
    s.hintStyle = style;
    return s;
  }

  // Each pixel with its red and blue swapped: black on white drawn in one stripe order is this
  // of the other order.
  static sys::Surface Mirrored(const sys::Surface& s) {
    sys::Surface m = s;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) {
        const sys::Rgb p = s.Pixel(x, y);
        m.SetPixel(x, y, sys::MakeRgb(sys::BlueOf(p), sys::GreenOf(p), sys::RedOf(p)));
      }
    return m;
  }
  static bool Has(const sys::Surface& s, bool (*test)(sys::Rgb)) {
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (test(s.Pixel(x, y))) return true;
    return false;
  }
  static bool Grey(sys::Rgb p) {
    return sys::RedOf(p) == sys::GreenOf(p) && sys::GreenOf(p) == sys::BlueOf(p);
  }
  static bool Shade(sys::Rgb p) { return p != 0 && p != 0xFFFFFF; }
  static bool Coloured(sys::Rgb p) { return !Grey(p); }
};

TEST_F(TextRenderingTest, WhatTheDesktopLeavesUnsaidIsTheClassicGreyscaleFullHinting) {
  const Drawn classic = Draw({});
  EXPECT_TRUE(Has(classic.pixels, Shade));
  EXPECT_FALSE(Has(classic.pixels, Coloured));
  const TextRendering same[] = {
      With(Switch::On, Switch::On, HintStyle::Full, Subpixel::None),
      With(Switch::Unset, Switch::Unset, HintStyle::Medium, Subpixel::Unset),
      Stripes(Subpixel::None),
  };
  for (const TextRendering& s : same) {
    EXPECT_TRUE(text_testing::SamePixels(Draw(s).pixels, classic.pixels))
        << static_cast<int>(s.hintStyle) << " " << static_cast<int>(s.rgba);
  }
}

TEST_F(TextRenderingTest, SmoothingOffGivesOneBitGlyphsWhateverTheStripes) {
  const Drawn classic = Draw({});
  for (const Subpixel rgba : {Subpixel::Unset, Subpixel::Rgb, Subpixel::Vbgr}) {
    SCOPED_TRACE(static_cast<int>(rgba));
    TextRendering s = Stripes(rgba);
    s.antialias = Switch::Off;
    const Drawn mono = Draw(s);
    EXPECT_FALSE(Has(mono.pixels, Shade)) << "a pixel between ink and paper";
    EXPECT_GT(text_testing::InkBox(mono.pixels).Width(), 150);
    EXPECT_FALSE(text_testing::SamePixels(mono.pixels, classic.pixels));
    EXPECT_EQ(mono.width, classic.width);
  }
}

TEST_F(TextRenderingTest, StripeOrdersGiveSubpixelGlyphsInTheirOrder) {
  const Drawn classic = Draw({});
  const Drawn rgb = Draw(Stripes(Subpixel::Rgb));
  const Drawn bgr = Draw(Stripes(Subpixel::Bgr));
  const Drawn vrgb = Draw(Stripes(Subpixel::Vrgb));
  const Drawn vbgr = Draw(Stripes(Subpixel::Vbgr));
  for (const Drawn* d : {&rgb, &bgr, &vrgb, &vbgr}) {
    EXPECT_TRUE(Has(d->pixels, Coloured)) << "no colour fringe";
    EXPECT_EQ(d->width, classic.width);
  }
  EXPECT_TRUE(text_testing::SamePixels(Mirrored(rgb.pixels), bgr.pixels));
  EXPECT_TRUE(text_testing::SamePixels(Mirrored(vrgb.pixels), vbgr.pixels));
  EXPECT_FALSE(text_testing::SamePixels(rgb.pixels, bgr.pixels));
  EXPECT_FALSE(text_testing::SamePixels(rgb.pixels, vrgb.pixels));

  // Stripes side by side fringe the sides of upright strokes in colour, stripes one above the
  // other the top and bottom of level ones.
  auto fringes = [](const TextRendering& settings, const char* text) {
    const sys::Surface s = Draw(settings, text).pixels;
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += Coloured(s.Pixel(x, y));
    return n;
  };
  EXPECT_GT(fringes(Stripes(Subpixel::Rgb), "l l l l"),
            fringes(Stripes(Subpixel::Vrgb), "l l l l"));
  EXPECT_GT(fringes(Stripes(Subpixel::Vrgb), "- - - -"),
            fringes(Stripes(Subpixel::Rgb), "- - - -"));
}

// The label face of ArrowPair, whose outlines carry their own hinting instructions.
TEST_F(TextRenderingTest, HintingNoneAndSlightFitTheOutlinesLessFirmly) {
  const sys::FontSpec label{"Times New Roman", -13, true, sys::RUSSIAN_CHARSET};
  const char* text = "Расположите названия государств";
  const Drawn full = Draw(Hinted(HintStyle::Full), text, label);
  const Drawn none = Draw(Hinted(HintStyle::None), text, label);
  const Drawn slight = Draw(Hinted(HintStyle::Slight), text, label);
  EXPECT_FALSE(text_testing::SamePixels(none.pixels, full.pixels));
  EXPECT_FALSE(text_testing::SamePixels(slight.pixels, full.pixels));
  EXPECT_FALSE(text_testing::SamePixels(slight.pixels, none.pixels));
  // Hinting switched off is hint style none, whatever style is named.
  TextRendering off = Hinted(HintStyle::Full);
  off.hinting = Switch::Off;
  EXPECT_TRUE(text_testing::SamePixels(Draw(off, text, label).pixels, none.pixels));
  // The fitting changes the pixels, not the advances.
  EXPECT_EQ(none.width, full.width);
  EXPECT_EQ(slight.width, full.width);
  // Unfitted outlines straddle pixel rows: more of their pixels are shades.
  auto shades = [](const sys::Surface& s) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += Shade(s.Pixel(x, y));
    return n;
  };
  EXPECT_GT(shades(none.pixels), shades(full.pixels));
}

}  // namespace
