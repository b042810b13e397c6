// Pure text rules: UTF-8 decoding and the accelerator prefix.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "DrawText.h"
#include "TextUtf8.h"

namespace {

// Runs tables of byte strings and captions through the UTF-8 functions and the accelerator prefix
// functions. The strict reader, DecodeUtf8At, is checked against its own table and then against
// the lenient DecodeUtf8 started at the same byte, so the two cannot drift apart. The prefix tests
// compare the shown text, the accelerator and the marks per character. R is what the expected
// values hold wherever broken input is replaced.
constexpr char32_t R = sys::kReplacementChar;

TEST(Utf8, DecodesValidAndReplacesBrokenSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // The number of R's matters. A sequence that starts well and is then cut short gives a single R,
  // as E2 82 before "z" does. A byte that cannot follow its lead ends the sequence there, so E0 80
  // AF gives three: 80 may not follow E0, and neither 80 nor AF can start a character. The row
  // with a NUL passes explicit lengths, since a plain literal would end at it.
  const Case cases[] = {
      {"ascii", "Ab&", U"Ab&"},
      {"two-byte Cyrillic", "Жщ", U"Жщ"},
      {"three-byte", "\xE2\x82\xAC", U"\u20AC"},
      {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"lone continuation", "a\x80z", {U'a', R, U'z'}},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
      {"truncated at end", "a\xD0", {U'a', R}},
      {"truncated before ascii", "\xE2\x82z", {R, U'z'}},
      {"overlong three-byte slash", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"highest scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"embedded NUL", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sys::DecodeUtf8(c.bytes), c.expected);
  }
}

// The strict reading of one sequence refuses exactly what the lenient decoding replaces, and says
// how many bytes a good sequence takes, wherever in the text it starts.
TEST(Utf8, OneSequenceAtAPlaceIsReadOrRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t at;
    std::optional<sys::Utf8Char> expected;
  };
  // The overlong rows sit just under the least value their length may carry: C1 BF would be 0x7F,
  // E0 9F BF 0x7FF and F0 8F BF BF 0xFFFF. A good row, D0 96, is 0x10 shifted left by 6 plus 0x16,
  // which is 0x416.
  const Case cases[] = {
      {"ascii", "Ab", 1, sys::Utf8Char{U'b', 1}},
      {"NUL", std::string("\0", 1), 0, sys::Utf8Char{0, 1}},
      {"two-byte after ascii", "a\xD0\x96", 1, sys::Utf8Char{0x416, 2}},
      {"lowest two-byte", "\xC2\x80", 0, sys::Utf8Char{0x80, 2}},
      {"three-byte", "\xE2\x82\xAC", 0, sys::Utf8Char{0x20AC, 3}},
      {"last before surrogates", "\xED\x9F\xBF", 0, sys::Utf8Char{0xD7FF, 3}},
      {"four-byte", "\xF0\x9F\x98\x80", 0, sys::Utf8Char{0x1F600, 4}},
      {"highest scalar", "\xF4\x8F\xBF\xBF", 0, sys::Utf8Char{0x10FFFF, 4}},
      {"lone continuation", "a\x80", 1, std::nullopt},
      {"inside a sequence", "\xD0\x96", 1, std::nullopt},
      {"overlong two-byte", "\xC1\xBF", 0, std::nullopt},
      {"overlong three-byte", "\xE0\x9F\xBF", 0, std::nullopt},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", 0, std::nullopt},
      {"surrogate", "\xED\xA0\x80", 0, std::nullopt},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, std::nullopt},
      {"lead past F4", "\xF5\x80\x80\x80", 0, std::nullopt},
      {"byte FF", "\xFF", 0, std::nullopt},
      {"truncated at end", "\xF0\x9F\x98", 0, std::nullopt},
      {"broken by ascii", "\xE2\x82z", 0, std::nullopt},
      {"past the end", "ab", 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<sys::Utf8Char> got = sys::DecodeUtf8At(c.bytes, c.at);
    // Stops the test on a disagreement, so that inside the branch below c.expected holds a value
    // whenever got does.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->cp, c.expected->cp);
      EXPECT_EQ(got->length, c.expected->length);
    }
    // A start equal to the size leaves no text to decode, and front() on an empty string is
    // undefined.
    if (c.at < c.bytes.size()) {
      // The lenient decoding of the text from there starts with the same code point, or U+FFFD.
      const std::u32string lenient = sys::DecodeUtf8(std::string_view(c.bytes).substr(c.at));
      EXPECT_EQ(lenient.front(), got ? got->cp : R);
    }
  }
}

TEST(Utf8, EncodingRoundTripsScalarsAndReplacesTheRest) {
  const std::u32string text = U"a\u0416\u20AC\U0001F600";
  EXPECT_EQ(sys::DecodeUtf8(sys::EncodeUtf8(text)), text);
  // Neither a surrogate nor a value above 0x10FFFF can be encoded, so each becomes EF BF BD, the
  // bytes of U+FFFD. Such input therefore does not survive a round trip.
  EXPECT_EQ(sys::EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Prefix, StripAndAcceleratorFollowTheMarkers) {
  struct Case {
    const char* caption;
    const char* shown;
    char32_t accelerator;
  };
  // Ampersands pair from the left: in "&&&x" the first two show one "&" and the third marks x. The
  // accelerator keeps the case it has in the caption, and 0 means that there is none.
  const Case cases[] = {
      {"", "", 0},
      {"Plain", "Plain", 0},
      {"&File", "File", U'F'},
      {"Save &As", "Save As", U'A'},
      {"&&", "&", 0},
      {"Fish && Chips", "Fish & Chips", 0},
      {"&&&x", "&x", U'x'},
      {"&a&b", "ab", U'b'},    // the last marker names the accelerator
      {"&a&&b", "a&b", U'a'},  // "&&" marks nothing
      {"Tail&", "Tail", 0},    // a lone "&" at the end is dropped
      {"&a b&", "a b", U'a'},
      {"&", "", 0},
      {"&Жук", "Жук", U'Ж'},  // a multi-byte character is marked whole
      {"И&щи", "Ищи", U'щ'},
      {"& ", " ", U' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(sys::StripAccelerator(c.caption), c.shown);
    EXPECT_EQ(sys::AcceleratorChar(c.caption), c.accelerator);
  }
}

TEST(Prefix, MarksTheCharacterAfterEachSingleAmpersand) {
  const sys::PrefixedText p = sys::ApplyPrefix(U"&ab&&c&d&");
  EXPECT_EQ(p.text, U"ab&cd");
  // The marks run parallel to the stripped text, not to the input. The first "&" marks a, "&&"
  // becomes a plain character, the next "&" marks d and the last one is dropped, leaving marks at
  // 0 and 4 of "ab&cd".
  EXPECT_EQ(p.marked, (std::vector<bool>{true, false, false, false, true}));
}

TEST(Prefix, BrokenUtf8NeverCrashes) {
  for (const char* s : {"&\xD0", "\xFF&", "&\x80\x80", "&&\xE2\x82"}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(sys::StripAccelerator(s).empty());
    // The result is ignored here; the call only has to return on broken input.
    sys::AcceleratorChar(s);
  }
  // A marked broken byte still counts as a character, so the accelerator is the replacement and
  // not 0.
  EXPECT_EQ(sys::AcceleratorChar("&\xD0"), R);
}

}  // namespace
