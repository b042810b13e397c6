// Line breaking, tabs and measuring of DrawTextA's text.
#include <gtest/gtest.h>

#include <climits>

#include "DrawText.h"
#include "TextLayout.h"
#include "TextUtf8.h"

namespace {

using namespace sys;

// Each test measures with this one font and takes its expected widths from the same object, so no
// pixel widths are written into the tables.
std::shared_ptr<const Font> Tahoma() {
  return CreateFont({"Tahoma", -11, false, DEFAULT_CHARSET});
}

// Encodes each line back to UTF-8, so that a whole layout compares in one step with a list of
// plain literals.
std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) out.push_back(EncodeUtf8(l.text));
  return out;
}

TEST(TextLayout, BreaksLinesAsTheFlagsSay) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    unsigned format;
    Lines lines;
  };
  // "\r\n" counts as one break, while "\n" and "\r" alone each count as one too, which makes four
  // lines of "a\r\nb\nc\rd". DT_SINGLELINE drops the break characters and joins what stood around
  // them. Empty text has no lines at all, but a lone "\r\n" under DT_SINGLELINE still gives one
  // empty line.
  const Case cases[] = {
      {"", 0, {}},
      {"one", 0, {"one"}},
      {"a\r\nb\nc\rd", 0, {"a", "b", "c", "d"}},
      {"a\n\r", 0, {"a", ""}},  // "\n\r" is two breaks
      {"a\r\n", 0, {"a"}},      // a break at the end opens no line
      {"\n", 0, {""}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"a\r\nb\nc\rd", DT_SINGLELINE, {"abcd"}},
      {"\r\n", DT_SINGLELINE, {""}},
      {"&a\n&&b&", 0, {"a", "&b"}},
      {"&a\n&&b&", DT_NOPREFIX, {"&a", "&&b&"}},
      {"x&\ny", 0, {"x", "y"}},  // the marker does not reach across a break
  };
  auto font = Tahoma();
  for (const Case& c : cases) {
    // The format belongs in the trace because some texts appear twice with different flags.
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" format " << c.format);
    EXPECT_EQ(Texts(LayoutText(*font, c.text, c.format)), c.lines);
  }
}

TEST(TextLayout, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* fitsExactly;  // the wrap width is this text's width
    Lines lines;
  };
  // A line may be exactly as wide as the limit: "one two" stays whole at its own width. One letter
  // short is too narrow, so at the width of "one two thre" the word "three" moves down whole.
  // Leading spaces stay even when the text is wider than the limit.
  const Case cases[] = {
      {"one two three", "one two", {"one two", "three"}},
      {"one two three", "one two thre", {"one two", "three"}},
      {"one two three", "one two three", {"one two three"}},
      {"one   two", "one", {"one", "two"}},  // spaces at the break vanish
      {"extraordinary word", "extra", {"extraordinary", "word"}},
      {"a extraordinary", "a extra", {"a", "extraordinary"}},
      {"  lead", "x", {"  lead"}},
      {"one\ntwo three", "two", {"one", "two", "three"}},
  };
  auto font = Tahoma();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int width = font->TextWidth(c.fitsExactly);
    const auto lines = LayoutText(*font, c.text, DT_WORDBREAK, width);
    EXPECT_EQ(Texts(lines), c.lines);
    // DT_SINGLELINE overrides DT_WORDBREAK: the width is ignored, and "one\ntwo three" stays one
    // line.
    EXPECT_EQ(Texts(LayoutText(*font, c.text, DT_WORDBREAK | DT_SINGLELINE, width)),
              Texts(LayoutText(*font, c.text, DT_SINGLELINE)));
  }
}

TEST(TextLayout, TabsExpandToStopsOfEightAverageWidths) {
  auto font = Tahoma();
  const int tab = 8 * font->Metrics().aveCharWidth;
  // The text before the tab has to end short of the first stop, or the tab would lead to a later
  // one and the sums below would not hold.
  ASSERT_GT(tab, font->TextWidth("ab"));
  EXPECT_EQ(TabWidth(*font), tab);
  // The tab moves the pen from the end of "ab" to the stop, so the width of "ab" drops out of the
  // sum.
  EXPECT_EQ(LineWidth(*font, U"ab\tc", true), tab + font->CharWidth(U'c'));
  EXPECT_EQ(LineWidth(*font, U"\t", true), tab);
  EXPECT_EQ(LineWidth(*font, U"\t\t", true), 2 * tab);
  EXPECT_EQ(NextTabStop(*font, tab), 2 * tab);  // a pen on a stop moves to the next one
  // Without expansion the tab is measured like any other character.
  EXPECT_EQ(LineWidth(*font, U"ab\tc", false), font->TextWidth(U"ab\tc"));
}

TEST(MeasureText, GivesWidestLineAndLineCountTimesHeight) {
  auto font = Tahoma();
  const int h = font->Metrics().height;
  // "\r\n" is one break here as well, so the height is three lines and not four.
  EXPECT_EQ(MeasureText(*font, "ab\nabcdef\r\nabc", 0), (Size{font->TextWidth("abcdef"), 3 * h}));
  EXPECT_EQ(MeasureText(*font, "ab\nabcdef", DT_SINGLELINE),
            (Size{font->TextWidth("ababcdef"), h}));
  EXPECT_EQ(MeasureText(*font, "&File", 0), (Size{font->TextWidth("File"), h}));
  EXPECT_EQ(MeasureText(*font, "&File", DT_NOPREFIX), (Size{font->TextWidth("&File"), h}));
  // No wrap width is passed, so DT_WORDBREAK has nothing to wrap at.
  EXPECT_EQ(MeasureText(*font, "one two", DT_WORDBREAK), (Size{font->TextWidth("one two"), h}));
  EXPECT_EQ(MeasureText(*font, "", 0), (Size{0, 0}));
}

// A line wider than int can count, from a real face at a large size: its width and pens stop at
// the largest int instead of wrapping round to a negative width.
TEST(TextLayout, WidthsTooLargeForAnIntSaturate) {
  const std::shared_ptr<const Font> large = CreateFont({"Tahoma", -2000, false, DEFAULT_CHARSET});
  const int advance = large->CharWidth(U'W');
  ASSERT_GT(advance, 1000);
  const std::u32string line(static_cast<std::size_t>(INT_MAX / advance) + 2, U'W');
  EXPECT_EQ(large->TextWidth(line), INT_MAX);
  EXPECT_EQ(LineWidth(*large, line, false), INT_MAX);
  EXPECT_EQ(LineWidth(*large, line + U"\t", true), INT_MAX);
  const std::vector<TextLine> lines = LayoutText(*large, EncodeUtf8(line), DT_SINGLELINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].width, INT_MAX);
}

}  // namespace
