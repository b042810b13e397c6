// The images a strip gives: the recoloured disabled cell, the etched one-cell image,
// transparency of two-colour pictures, drawing, and images kept until something changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFaceColors.h"
#include "GlyphStrip.h"
#include "Painter.h"
#include "StripPictures.h"

namespace {

using glyph::State;
using namespace striptest;
using Colors = DistinctColors;

struct RecolourCase {
  const char* name;
  char transparent;  // the strip's bottom-left pixel
  char pixel;        // the judged pixel of cell 1
  sys::Rgb expected;
};

class DisabledRecolouring : public ::testing::TestWithParam<RecolourCase> {};

TEST_P(DisabledRecolouring, EachPixelOfCellOneIsJudgedOnItsOwnColour) {
  const RecolourCase c = GetParam();
  Colors colors;
  // Two 2 x 2 cells; cell 1 holds the judged pixel at its top-left, the rest is transparent.
  const std::string t(1, c.transparent);
  const std::string body =
      std::string(kPalette) + t + t + c.pixel + t + "\n" + t + t + t + t + "\n";
  const sys::Bitmap strip = Strip(4, 2, 32, body);
  const glyph::Image img =
      glyph::BuildImage(strip.pixels, false, 2, State::Disabled, sys::ButtonFaceColors());
  ASSERT_EQ(img.pixels.Width(), 2);
  EXPECT_EQ(img.pixels.Pixel(0, 0), c.expected);
  // The transparent colour became the face colour, and that is what the image leaves out.
  EXPECT_EQ(img.pixels.Pixel(0, 1), Colors::kFace);
  EXPECT_EQ(img.transparent, Colors::kFace);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DisabledRecolouring,
    ::testing::Values(RecolourCase{"WhiteToHighlight", 'o', '.', Colors::kHighlight},
                      RecolourCase{"Grey128ToShadow", 'o', 'g', Colors::kShadow},
                      RecolourCase{"Grey127Untouched", 'o', 'h', kGrey127},
                      RecolourCase{"BlackUntouched", 'o', 'X', kBlack},
                      RecolourCase{"OtherColourUntouched", 'o', 'r', kRed},
                      RecolourCase{"TransparentToFace", 'o', 'o', Colors::kFace},
                      RecolourCase{"WhiteTransparentEndsAsFace", '.', '.', Colors::kFace},
                      RecolourCase{"GreyTransparentEndsAsFace", 'g', 'g', Colors::kFace},
                      RecolourCase{"WhiteStaysHighlightWhenGreyIsTransparent", 'g', '.',
                                   Colors::kHighlight}),
    [](const auto& info) { return std::string(info.param.name); });

// Maps a table of expectations (F face, S shadow, H highlight; one line per row) onto an image.
void ExpectImage(const glyph::Image& img, const std::string& table) {
  std::vector<std::string> rows;
  for (std::size_t at = 0, end; (end = table.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(table.substr(at, end - at));
  ASSERT_EQ(img.pixels.Height(), static_cast<int>(rows.size()));
  for (int y = 0; y < img.pixels.Height(); ++y) {
    ASSERT_EQ(img.pixels.Width(), static_cast<int>(rows[y].size()));
    for (int x = 0; x < img.pixels.Width(); ++x) {
      const char k = rows[y][x];
      const sys::Rgb want = k == 'S'   ? Colors::kShadow
                            : k == 'H' ? Colors::kHighlight
                                       : Colors::kFace;
      EXPECT_EQ(img.pixels.Pixel(x, y), want) << "at " << x << "," << y << " ('" << k << "')";
    }
  }
}

TEST(EtchedImage, AOneCellStripIsDisabledAsAnEtchedOutline) {
  Colors colors;
  // Black pixels only count: grey, white and red stay face. A highlight falling on another black
  // pixel loses to its shadow; one falling outside the image is dropped.
  const sys::Bitmap strip = Strip(5, 4, 32,
                                  std::string(kPalette) +
                                      "X..g.\n"
                                      ".XX.r\n"
                                      "....X\n"
                                      "X....\n");
  const glyph::Image img =
      glyph::BuildImage(strip.pixels, false, 1, State::Disabled, sys::ButtonFaceColors());
  ExpectImage(img,
              "SFFFF\n"
              "FSSFF\n"
              "FFHHS\n"
              "SFFFF\n");
  // The face stays transparent even where a shadow took the bottom-left corner.
  EXPECT_EQ(img.transparent, Colors::kFace);
}

TEST(EtchedImage, UpPressedAndLatchedOfAOneCellStripAreThePictureItself) {
  const sys::Bitmap strip = Strip(3, 2, 32, std::string(kPalette) + "Xg.\nor.\n");
  for (State s : {State::Up, State::Pressed, State::Latched}) {
    const glyph::Image img = glyph::BuildImage(strip.pixels, false, 1, s, sys::ButtonFaceColors());
    EXPECT_EQ(img.pixels.Pixel(0, 0), kBlack);
    EXPECT_EQ(img.pixels.Pixel(1, 0), kGrey);
    EXPECT_EQ(img.pixels.Pixel(1, 1), kRed);
    EXPECT_EQ(img.transparent, kOlive);  // the bottom-left pixel
  }
}

// Two 2 x 2 cells with a black bottom-left pixel, as a two-colour and as a true-colour picture.
const char* kBlackCornerRows =
    "X..X\n"
    "X.X.\n";

TEST(Monochrome, ATwoColourPictureIsTransparentInWhiteWhateverItsCorner) {
  Colors colors;
  const sys::Bitmap mono =
      Strip(4, 2, 1, std::string("X = 0 0 0\n. = 255 255 255\n") + kBlackCornerRows);
  ASSERT_TRUE(mono.monochrome);
  EXPECT_EQ(glyph::TransparentColor(mono.pixels, true), kWhite);
  EXPECT_EQ(glyph::BuildImage(mono.pixels, true, 2, State::Up, sys::ButtonFaceColors()).transparent,
            kWhite);
  // Disabled: white is the transparent colour, so it ends as the face colour; black stays.
  const glyph::Image disabled =
      glyph::BuildImage(mono.pixels, true, 2, State::Disabled, sys::ButtonFaceColors());
  EXPECT_EQ(disabled.pixels.Pixel(0, 0), Colors::kFace);
  EXPECT_EQ(disabled.pixels.Pixel(1, 0), kBlack);
  EXPECT_EQ(disabled.pixels.Pixel(0, 1), kBlack);
  EXPECT_EQ(disabled.pixels.Pixel(1, 1), Colors::kFace);
  // Its black corner is no transparent colour: the face, where white went, is.
  EXPECT_EQ(disabled.transparent, Colors::kFace);
}

TEST(Monochrome, TheSamePixelsInTrueColourAreTransparentInTheirCorner) {
  const sys::Bitmap full = Strip(4, 2, 24, std::string(kPalette) + kBlackCornerRows);
  ASSERT_FALSE(full.monochrome);
  EXPECT_EQ(glyph::TransparentColor(full.pixels, false), kBlack);
  EXPECT_EQ(
      glyph::BuildImage(full.pixels, false, 2, State::Up, sys::ButtonFaceColors()).transparent,
      kBlack);
}

TEST(Drawing, TransparentDrawingShowsWhatLiesBeneathOpaqueDrawingTheFace) {
  Colors colors;
  const sys::Bitmap strip = Strip(2, 1, 32, std::string(kPalette) + "oX\n");
  const glyph::Image img =
      glyph::BuildImage(strip.pixels, false, 1, State::Up, sys::ButtonFaceColors());
  ASSERT_EQ(img.transparent, kOlive);
  const sys::Rgb beneath = sys::MakeRgb(0, 0, 200);
  for (bool transparent : {true, false}) {
    sys::Surface target(4, 3, beneath);
    sys::Painter p(target);
    glyph::DrawImage(p, img, {1, 1}, transparent, sys::GetSysColor(sys::COLOR_BTNFACE));
    EXPECT_EQ(target.Pixel(1, 1), transparent ? beneath : Colors::kFace);
    EXPECT_EQ(target.Pixel(2, 1), kBlack);
    EXPECT_EQ(target.Pixel(0, 1), beneath);  // outside the image
    EXPECT_EQ(target.Pixel(3, 1), beneath);
  }
}

class Cache : public ::testing::Test {
 protected:
  void TearDown() override { sys::ResetSysColors(); }
  // Olive is the transparent colour; cell 1 holds grey, white, olive and black.
  sys::Bitmap strip_ = Strip(4, 2, 32, std::string(kPalette) + "oog.\noooX\n");
  glyph::GlyphCache cache_;
};

TEST_F(Cache, AnImageIsBuiltOnceAndKeptWhileNothingChanges) {
  const glyph::Image& first =
      cache_.Get(strip_.pixels, false, 7, 2, State::Disabled, sys::ButtonFaceColors());
  const sys::Rgb shadowBefore = first.pixels.Pixel(0, 0);
  // A different picture under the same generation: the kept image is what comes back.
  const sys::Bitmap other = Strip(4, 2, 32, std::string(kPalette) + "rrrr\nrrrr\n");
  const glyph::Image& again =
      cache_.Get(other.pixels, false, 7, 2, State::Disabled, sys::ButtonFaceColors());
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.pixels.Pixel(0, 0), shadowBefore);
}

TEST_F(Cache, ASystemColourChangeRebuildsTheImages) {
  const glyph::Image before =
      cache_.Get(strip_.pixels, false, 1, 2, State::Disabled, sys::ButtonFaceColors());
  ASSERT_EQ(before.pixels.Pixel(0, 0), sys::GetSysColor(sys::COLOR_BTNSHADOW));
  const sys::Rgb green = sys::MakeRgb(0, 128, 0), pink = sys::MakeRgb(255, 192, 203);
  const sys::Rgb navy = sys::MakeRgb(0, 0, 128);
  sys::SetSysColors(
      {{sys::COLOR_BTNSHADOW, green}, {sys::COLOR_BTNHIGHLIGHT, pink}, {sys::COLOR_BTNFACE, navy}});
  const glyph::Image& after =
      cache_.Get(strip_.pixels, false, 1, 2, State::Disabled, sys::ButtonFaceColors());
  EXPECT_EQ(after.pixels.Pixel(0, 0), green);  // grey
  EXPECT_EQ(after.pixels.Pixel(1, 0), pink);   // white
  EXPECT_EQ(after.pixels.Pixel(0, 1), navy);   // the olive transparent colour...
  EXPECT_EQ(after.transparent, navy);          // ...is what is left out
  EXPECT_EQ(after.pixels.Pixel(1, 1), kBlack);
}

TEST_F(Cache, ANewPictureOrCellCountRebuildsTheImages) {
  EXPECT_EQ(
      cache_.Get(strip_.pixels, false, 1, 2, State::Up, sys::ButtonFaceColors()).pixels.Width(), 2);
  EXPECT_EQ(
      cache_.Get(strip_.pixels, false, 1, 1, State::Up, sys::ButtonFaceColors()).pixels.Width(), 4);
  const sys::Bitmap other = Strip(4, 2, 32, std::string(kPalette) + "rrrr\nrrrr\n");
  EXPECT_EQ(
      cache_.Get(other.pixels, false, 2, 1, State::Up, sys::ButtonFaceColors()).pixels.Pixel(0, 0),
      kRed);
}

}  // namespace
