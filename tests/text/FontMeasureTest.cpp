// Measurements the designed layouts depend on, with the real faces fontconfig picks here.
#include <gtest/gtest.h>

#include <string>

#include "Font.h"

namespace {

using sys::CreateFont;
using sys::FontSpec;

// Lowers bytes one at a time, so "DejaVuSansCondensed-Bold.ttf" and "dejavusanscondensed-bold.ttf"
// compare equal whichever spelling the installed file has.
std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and a plain char above 0x7F may
  // be negative, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The cell heights and text widths pinned further down belong to these faces. When this test
// fails, failures there most likely follow from the different face, not from the measuring.
TEST(FontChoice, SubstitutesAreTheMeasuredFaces) {
  struct Case {
    FontSpec spec;
    const char* family;
    const char* fileStem;  // the real bold file, not a synthetic one
  };
  // The rows vary charset and weight as well as family, and the lower-case "times new roman" row
  // shows that the case of the family name does not matter.
  const Case cases[] = {
      {{"Tahoma", -11, false, sys::DEFAULT_CHARSET},
       "DejaVu Sans Condensed",
       "dejavusanscondensed.ttf"},
      {{"Tahoma", -11, true, sys::DEFAULT_CHARSET},
       "DejaVu Sans Condensed",
       "dejavusanscondensed-bold.ttf"},
      {{"Times New Roman", -13, true, sys::RUSSIAN_CHARSET},
       "Liberation Serif",
       "liberationserif-bold.ttf"},
      {{"times new roman", -15, false, sys::ANSI_CHARSET},
       "Liberation Serif",
       "liberationserif-regular.ttf"},
      {{"Palatino Linotype", -96, true, sys::DEFAULT_CHARSET}, "P052", "p052-bold.otf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec.family + (c.spec.bold ? " bold" : ""));
    auto font = CreateFont(c.spec);
    EXPECT_EQ(font->FaceFamily(), c.family);
    const std::string file = Lower(font->FaceFile());
    // Only the file name is compared, since font folders differ between systems. With no slash in
    // the path, npos + 1 wraps to 0 and the whole string is kept.
    EXPECT_EQ(file.substr(file.rfind('/') + 1), c.fileStem);
  }
}

TEST(FontChoice, EveryFaceCoversCyrillicAndPagellaIsNeverUsed) {
  // Pagella is asked for by its own name too, so it has to be replaced even on an explicit
  // request. The unknown and the empty family must end in a Cyrillic face as well.
  for (const char* family : {"Tahoma", "Times New Roman", "Palatino Linotype", "TeX Gyre Pagella",
                             "Caladea", "No Such Family Qx", ""}) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(family) + (bold ? " bold" : ""));
      auto font = CreateFont({family, -13, bold, sys::DEFAULT_CHARSET});
      EXPECT_NE(font->FaceFamily(), "TeX Gyre Pagella");
      // HasGlyph answers for the font's own face, so a glyph borrowed from a fallback face would
      // not satisfy this. One capital and one small letter stand for the alphabet.
      EXPECT_TRUE(font->HasGlyph(U'Ж')) << font->FaceFile();
      EXPECT_TRUE(font->HasGlyph(U'щ')) << font->FaceFile();
    }
  }
}

TEST(FontChoice, MissingFamilyStillGetsACyrillicFace) {
  auto font = CreateFont({"No Such Family Qx", -11, false, sys::ANSI_CHARSET});
  EXPECT_FALSE(font->FaceFile().empty());
  EXPECT_TRUE(font->HasGlyph(U'Ж'));
  EXPECT_FALSE(font->HasGlyph(0x10FFFD));  // a private-use code point no face here has
}

TEST(FontCache, SameSpecGivesSameFontAndZeroHeightIsMinusEleven) {
  // These compare shared pointers, so equality means the very same Font object, not merely one
  // with equal measurements.
  auto a = CreateFont({"Tahoma", -11, false, sys::DEFAULT_CHARSET});
  EXPECT_EQ(a, CreateFont({"Tahoma", -11, false, sys::DEFAULT_CHARSET}));
  EXPECT_EQ(a, CreateFont({"Tahoma", 0, false, sys::DEFAULT_CHARSET}));
  EXPECT_NE(a, CreateFont({"Tahoma", -11, true, sys::DEFAULT_CHARSET}));
  EXPECT_NE(a, CreateFont({"Tahoma", -12, false, sys::DEFAULT_CHARSET}));
  EXPECT_EQ(a->EmPixels(), 11);
}

TEST(FontMetrics, CellHeightsOfTheDesignedFonts) {
  struct Case {
    FontSpec spec;
    int height;
  };
  const Case cases[] = {
      {{"Tahoma", -11, false, sys::DEFAULT_CHARSET}, 13},
      {{"Tahoma", -11, true, sys::DEFAULT_CHARSET}, 13},
      {{"Times New Roman", -13, true, sys::DEFAULT_CHARSET}, 15},
      {{"Times New Roman", -15, true, sys::DEFAULT_CHARSET}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec.family + " " + std::to_string(c.spec.height));
    auto font = CreateFont(c.spec);
    EXPECT_EQ(font->TextExtent("0").cy, c.height);
    const sys::TextMetrics& m = font->Metrics();
    EXPECT_EQ(m.ascent + m.descent, m.height);
    // A negative height gives the em size, so what the cell has beyond it is the internal leading:
    // Tahoma at -11 has a cell of 13, which leaves 2.
    EXPECT_EQ(m.internalLeading, m.height - (-c.spec.height));
    EXPECT_GT(m.aveCharWidth, 0);
    EXPECT_GE(m.underlineThickness, 1);
    // The underline's lower edge may not pass the descent, or it would be drawn below the line's
    // cell.
    EXPECT_LE(m.underlinePosition + m.underlineThickness, m.descent);
  }
}

TEST(FontMetrics, PositiveHeightIsTheCell) {
  // 13 is DejaVu Sans Condensed's cell at 11 pixels per em.
  auto cell = CreateFont({"Tahoma", 13, false, sys::DEFAULT_CHARSET});
  EXPECT_EQ(cell->EmPixels(), 11);
  EXPECT_EQ(cell->Metrics().height, 13);
  auto big = CreateFont({"Times New Roman", 100, false, sys::DEFAULT_CHARSET});
  // Not every cell height need be reachable with a whole number of pixels per em, so the result
  // may be one pixel off.
  EXPECT_NEAR(big->Metrics().height, 100, 1);
}

TEST(FontMetrics, TextWidthsOfTheDesignedLabels) {
  struct Case {
    FontSpec spec;
    const char* text;
    int width;
  };
  const Case cases[] = {
      {{"Times New Roman", -13, true, sys::RUSSIAN_CHARSET},
       "Расположите названия государств в алфавитном порядке:",
       331},
      {{"Palatino Linotype", -96, true, sys::DEFAULT_CHARSET}, "21:05:07", 336},
      {{"Times New Roman", -15, true, sys::DEFAULT_CHARSET}, "Style = tsTabs", 93},
      {{"Times New Roman", -15, true, sys::DEFAULT_CHARSET}, "Style = tsButtons", 113},
      {{"Times New Roman", -15, true, sys::DEFAULT_CHARSET}, "Style = tsFlatButtons", 138},
      {{"Tahoma", -11, true, sys::DEFAULT_CHARSET}, "Саудовская Аравия", 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Exact on purpose: a change in advance rounding or hinting shows up here as a pixel or more.
    EXPECT_EQ(CreateFont(c.spec)->TextWidth(c.text), c.width);
  }
}

TEST(FontMetrics, WidthIsTheSumOfAdvancesWithoutKerning) {
  auto font = CreateFont({"Times New Roman", -15, false, sys::DEFAULT_CHARSET});
  // "AV" kerns in Liberation Serif; the classic measurement ignores that.
  EXPECT_EQ(font->TextWidth("AV"), font->CharWidth(U'A') + font->CharWidth(U'V'));
  EXPECT_EQ(font->TextWidth(""), 0);
  // Empty text has no width but still takes the height of one line.
  EXPECT_EQ(font->TextExtent("").cy, font->Metrics().height);
}

TEST(FontErrors, AbsurdHeightIsRejected) {
  // Both signs are tried because they mean different things, em size and cell height. The
  // exception has to come from CreateFont itself, before any text is measured.
  EXPECT_THROW(CreateFont({"Tahoma", -100000, false, sys::DEFAULT_CHARSET}), std::invalid_argument);
  EXPECT_THROW(CreateFont({"Tahoma", 100000, false, sys::DEFAULT_CHARSET}), std::invalid_argument);
}

TEST(FontErrors, BrokenUtf8MeasuresAsReplacementCharacters) {
  auto font = CreateFont({"Tahoma", -11, false, sys::DEFAULT_CHARSET});
  // Each malformed piece must count as one U+FFFD. The byte FF never occurs in UTF-8, and D0 opens
  // a two-byte sequence that the text's end cuts off, so both give one. After E0 the next byte
  // must be at least A0, so 80 cannot continue it and E0, 80 and AF give one each.
  const int fffd = font->CharWidth(0xFFFD);
  EXPECT_EQ(font->TextWidth("\xFF"), fffd);
  EXPECT_EQ(font->TextWidth("a\xD0"), font->CharWidth(U'a') + fffd);  // truncated Cyrillic
  EXPECT_EQ(font->TextWidth("\xE0\x80\xAF"), 3 * fffd);               // overlong
}

}  // namespace
