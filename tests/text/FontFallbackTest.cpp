// Characters the font's own face lacks, measured and drawn from an installed face that has them,
// checked on the pixels of a memory surface with the faces tools/setup installs.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Font.h"
#include "FontEngine.h"
#include "InstalledFonts.h"
#include "TextCanvas.h"

namespace {

using namespace sys;
using namespace text_testing;

// The clock's font.
std::shared_ptr<const Font> Palatino(bool bold = true, int height = -96) {
  return CreateFont({"Palatino Linotype", height, bold, ANSI_CHARSET});
}

std::string CodePoint(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

bool Installed(char32_t cp, int minWeight = FC_WEIGHT_THIN) {
  return testing_support::FontInstalledFor(cp, minWeight);
}

struct FaceFacts {
  std::string family;
  int weight = FC_WEIGHT_REGULAR;
};

FaceFacts FactsOf(const std::string& file) {
  FaceFacts facts;
  int count = 0;
  FcPattern* p =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
  if (!p) return facts;
  FcChar8* family = nullptr;
  if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch)
    facts.family = reinterpret_cast<const char*>(family);
  FcPatternGetInteger(p, FC_WEIGHT, 0, &facts.weight);
  FcPatternDestroy(p);
  return facts;
}

int InkPixels(const Surface& s) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) != kPaper;
  return n;
}

// Whether `b` shows `a`'s pixels moved down by `dy`.
bool SamePixelsMovedDown(const Surface& a, const Surface& b, int dy) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const int by = y + dy;
      const Rgb other = by >= 0 && by < b.Height() ? b.Pixel(x, by) : kPaper;
      if (a.Pixel(x, y) != other) return false;
    }
  return true;
}

// The morning and evening designators of locales whose scripts the clock's face lacks, with a
// letter of each script and the package tools/setup installs for it.
struct Script {
  const char* locale;
  const char* am;
  const char* pm;
  char32_t letter;
  const char* package;
};
const Script kScripts[] = {
    {"ja_JP", "午前", "午後", U'午', "fonts-wqy-microhei"},
    {"ar_EG", "ص", "م", U'ص', "fonts-kacst-one"},
    {"hi_IN", "पूर्वाह्न", "अपराह्न", U'प', "fonts-lohit-deva"},
    {"ta_IN", "காலை", "மாலை", U'க', "fonts-lohit-taml"},
    {"my_MM", "နံနက်", "ညနေ", U'န', "fonts-sil-padauk"},
    {"am_ET", "ጡዋት", "ከሰዓት", U'ጡ', "fonts-sil-abyssinica"},
};

void SkipUnlessInstalled(std::initializer_list<char32_t> letters) {
  for (char32_t cp : letters)
    if (!Installed(cp))
      GTEST_SKIP() << "no installed font has " << CodePoint(cp) << "; run tools/setup";
}

TEST(FontFallback, DesignatorsTheClockFaceLacksShowAndMorningDiffersFromEvening) {
  std::string missing;
  for (const Script& s : kScripts)
    if (!Installed(s.letter)) missing += std::string(" ") + s.package;
  if (!missing.empty()) GTEST_SKIP() << "fonts missing, tools/setup installs them:" << missing;

  auto font = Palatino();
  for (const Script& s : kScripts) {
    SCOPED_TRACE(s.locale);
    ASSERT_FALSE(font->HasGlyph(s.letter));  // else this would not show the fallback
    EXPECT_NE(font->FaceFileFor(s.letter), font->FaceFile());

    // The designator alone: ink inside its measured advance, on the font's line.
    Canvas alone(900, 131);
    const int width = font->TextWidth(s.am);
    EXPECT_GT(width, 0);
    alone.Draw(*font, s.am, {100, 0, 900, 131}, DT_SINGLELINE | DT_NOCLIP);
    const Rect ink = InkBox(alone.surface);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 100 - 10);
    EXPECT_LE(ink.right, 100 + width + 10);
    EXPECT_GE(ink.top, 0);
    EXPECT_LE(ink.bottom, font->Metrics().height);

    // The time as the clock shows it, centred: measured as drawn, so the ink stays centred.
    Canvas morning(900, 131), evening(900, 131);
    const unsigned format = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
    morning.Draw(*font, std::string("09:05:07 ") + s.am, {0, 0, 900, 131}, format);
    evening.Draw(*font, std::string("09:05:07 ") + s.pm, {0, 0, 900, 131}, format);
    EXPECT_FALSE(SamePixels(morning.surface, evening.surface));
    for (const Canvas* c : {&morning, &evening}) {
      const Rect line = InkBox(c->surface);
      EXPECT_LE(std::abs(line.left - (900 - line.right)), 16) << line.left << ".." << line.right;
    }
  }
}

TEST(FontFallback, AFallbackGlyphIsThatFaceAtTheSamePixelSizeOnTheFontsBaseline) {
  SkipUnlessInstalled({U'午'});
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    auto font = Palatino(bold);
    const std::string file = font->FaceFileFor(U'午');
    ASSERT_NE(file, font->FaceFile());
    // The same face asked for by name: its glyph must be the fallback's, pixel for pixel.
    auto own = CreateFont({FactsOf(file).family, -96, bold, ANSI_CHARSET});
    ASSERT_EQ(own->FaceFile(), file);
    EXPECT_EQ(font->CharWidth(U'午'), own->CharWidth(U'午'));
    Canvas fallback(200, 200), direct(200, 200);
    fallback.Draw(*font, "午", {10, 40, 200, 200}, DT_SINGLELINE | DT_NOCLIP);
    direct.Draw(*own, "午", {10, 40, 200, 200}, DT_SINGLELINE | DT_NOCLIP);
    ASSERT_FALSE(InkBox(direct.surface).IsEmpty());
    const int baselineShift = own->Metrics().ascent - font->Metrics().ascent;
    EXPECT_TRUE(SamePixelsMovedDown(fallback.surface, direct.surface, baselineShift))
        << InkBox(fallback.surface).top << " vs " << InkBox(direct.surface).top;
  }
}

TEST(FontFallback, BoldTextPrefersABoldFallbackFaceAndEmboldensALightOne) {
  SkipUnlessInstalled({U'午'});
  if (!Installed(U'ص', FC_WEIGHT_BOLD)) GTEST_SKIP() << "no bold Arabic font; run tools/setup";
  EXPECT_GE(FactsOf(Palatino(true)->FaceFileFor(U'ص')).weight, FC_WEIGHT_BOLD);
  EXPECT_LT(FactsOf(Palatino(false)->FaceFileFor(U'ص')).weight, FC_WEIGHT_BOLD);

  // The installed CJK face has no bold: FreeType makes its strokes heavier.
  ASSERT_EQ(Palatino(true)->FaceFileFor(U'午'), Palatino(false)->FaceFileFor(U'午'));
  ASSERT_LT(FactsOf(Palatino(true)->FaceFileFor(U'午')).weight, FC_WEIGHT_BOLD);
  Canvas regular(200, 200), bold(200, 200);
  regular.Draw(*Palatino(false), "午", {10, 10, 200, 200}, DT_SINGLELINE);
  bold.Draw(*Palatino(true), "午", {10, 10, 200, 200}, DT_SINGLELINE);
  EXPECT_GT(InkPixels(bold.surface), InkPixels(regular.surface) * 11 / 10);
}

TEST(FontFallback, AskedOfFontconfigOncePerFaceAndWeightAndNeverForCoveredText) {
  SkipUnlessInstalled({U'午', U'ص'});
  FontEngine& engine = FontEngine::Instance();
  const std::size_t before = engine.FallbackQueries();
  Canvas canvas;
  // The program texts: Latin and Cyrillic in the faces that cover them, controls as they come.
  for (const FontSpec& spec : {FontSpec{"Tahoma", -11, false, DEFAULT_CHARSET},
                               FontSpec{"Tahoma", -11, true, DEFAULT_CHARSET},
                               FontSpec{"Times New Roman", -13, true, RUSSIAN_CHARSET}})
    canvas.Draw(*CreateFont(spec), "Расположите названия\tДания, Ü ß ё 123 &Ok\x01\x7f",
                {0, 0, 300, 120}, DT_WORDBREAK);
  EXPECT_EQ(engine.FallbackQueries(), before);

  // A face no other test here falls back from, so the first query is this test's own.
  auto serif = CreateFont({"Nimbus Roman", -20, false, DEFAULT_CHARSET});
  ASSERT_FALSE(serif->HasGlyph(U'午'));
  canvas.Draw(*serif, "午前", {0, 0, 300, 120}, 0);
  EXPECT_EQ(engine.FallbackQueries(), before + 1);
  canvas.Draw(*serif, "午後 ص", {0, 0, 300, 120}, 0);
  EXPECT_GT(CreateFont({"Nimbus Roman", -40, false, DEFAULT_CHARSET})->TextWidth("后ص"), 0);
  EXPECT_EQ(engine.FallbackQueries(), before + 1);  // another size of the same face, same weight
  canvas.Draw(*CreateFont({"Nimbus Roman", -20, true, DEFAULT_CHARSET}), "午", {0, 0, 300, 120}, 0);
  EXPECT_EQ(engine.FallbackQueries(), before + 2);  // bold ranks the faces anew
}

}  // namespace
