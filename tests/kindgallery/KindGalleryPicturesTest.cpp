// The fourteen pictures as KindGallery carries them: 4-bit strips of two cells with the palettes
// and sizes the window needs, an olive background, a disabled cell of gray and white only, and
// hands that point to the side their buttons put them on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Bmp.h"
#include "Resources.h"

namespace {

const std::vector<sys::Rgb> kStandard = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr sys::Rgb kOlive = 0x808000;

sys::Bitmap Embedded(const std::string& name) {
  const auto data = sys::FindResource(name);
  if (!data) throw std::runtime_error(name + " is not embedded");
  return sys::ReadBmp(*data);
}

// The colours of one cell.
std::set<sys::Rgb> Colours(const sys::Surface& s, int cell) {
  std::set<sys::Rgb> out;
  const int w = s.Width() / 2;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = cell * w; x < (cell + 1) * w; ++x) out.insert(s.Pixel(x, y));
  return out;
}

TEST(Pictures, KindPicturesAreFourBitStripsOfTwoCellsOnOlive) {
  const struct {
    const char* name;
    int height;
    std::set<sys::Rgb> cell0;  // besides olive
  } pictures[] = {
      {"BBOK", 18, {0x008000, 0x00FF00, 0x000080}},
      {"BBYES", 18, {0x008000, 0x00FF00, 0x000080}},
      {"BBCANCEL", 18, {0x800000, 0xFF0000, 0x808080}},
      {"BBABORT", 18, {0x800000, 0xFF0000, 0x808080}},
      {"BBHELP", 18, {0x008080, 0x00FFFF, 0x000080}},
      {"BBNO", 18, {0x800000, 0xFF0000, 0x808080}},
      {"BBCLOSE",
       18,
       {0x000080, 0xFF00FF, 0x800080, 0x000000, 0x00FFFF, 0xFFFFFF, 0x00FF00, 0x808080, 0xC0C0C0}},
      {"BBRETRY", 18, {0x008000, 0x00FF00, 0x000080}},
      {"BBIGNORE", 18, {0x00FF00, 0x008000, 0x008080, 0x000080}},
      {"BBALL", 19, {0x008000, 0x00FF00, 0x000080}},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    const sys::Bitmap b = Embedded(p.name);
    EXPECT_EQ(b.bitsPerPixel, 4);
    EXPECT_EQ(b.palette, kStandard);
    EXPECT_EQ(b.pixels.Width(), 36);
    EXPECT_EQ(b.pixels.Height(), p.height);
    EXPECT_EQ(b.pixels.Pixel(0, p.height - 1), kOlive);   // the transparent colour
    EXPECT_EQ(b.pixels.Pixel(18, p.height - 1), kOlive);  // and the disabled cell's own
    std::set<sys::Rgb> cell0 = p.cell0;
    cell0.insert(kOlive);
    EXPECT_EQ(Colours(b.pixels, 0), cell0);
    std::set<sys::Rgb> cell1 = {kOlive, 0x808080, 0xFFFFFF};
    if (std::string(p.name) == "BBCLOSE") cell1.insert(0xC0C0C0);
    EXPECT_EQ(Colours(b.pixels, 1), cell1);
  }
  // The kinds that share a picture share its bytes.
  EXPECT_EQ(sys::FindResource("BBOK")->data(), sys::FindResource("BBYES")->data());
  EXPECT_EQ(sys::FindResource("BBCANCEL")->data(), sys::FindResource("BBABORT")->data());
}

// Where a hand's aqua stripe lies: the cuff's edge next to the hand.
sys::Point StripeCentre(const sys::Surface& s) {
  int n = 0, x = 0, y = 0;
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px)
      if (s.Pixel(px, py) == 0x00FFFF) ++n, x += px, y += py;
  return n ? sys::Point{x / n, y / n} : sys::Point{-1, -1};
}

TEST(Pictures, TheHandsPointToTheSideOfTheirPicturesWithTheirCuffsOpposite) {
  std::vector<sys::Rgb> palette = kStandard;
  palette[7] = 0x7F7F7F;
  palette[8] = 0xBFBFBF;
  const struct {
    const char* name;
    bool horizontal;
    bool cuffAfter;  // the cuff on the right (or at the bottom)
  } hands[] = {{"hand-left.bmp", true, true},
               {"hand-right.bmp", true, false},
               {"hand-up.bmp", false, true},
               {"hand-down.bmp", false, false}};
  for (const auto& h : hands) {
    SCOPED_TRACE(h.name);
    const sys::Bitmap b = Embedded(h.name);
    EXPECT_EQ(b.bitsPerPixel, 4);
    EXPECT_EQ(b.palette, palette);
    EXPECT_EQ(b.pixels.Width(), 32);
    EXPECT_EQ(b.pixels.Height(), 16);
    EXPECT_EQ(b.pixels.Pixel(0, 15), kOlive);
    EXPECT_EQ(Colours(b.pixels, 0),
              (std::set<sys::Rgb>{kOlive, 0x000000, 0xFFFF00, 0xFFFFFF, 0x00FFFF}));
    EXPECT_EQ(Colours(b.pixels, 1), (std::set<sys::Rgb>{kOlive, 0x7F7F7F, 0xFFFFFF}));
    const sys::Point stripe = StripeCentre(b.pixels);
    const int along = h.horizontal ? stripe.x : stripe.y;
    EXPECT_EQ(along >= 8, h.cuffAfter) << "stripe at " << stripe.x << ", " << stripe.y;
  }
}

}  // namespace
