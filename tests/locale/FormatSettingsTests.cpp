// Building the long time format from the user's locale, and rendering readings with it.
#include <string>
#include <vector>

#include "Exceptions.h"
#include "LocaleTestSupport.h"
#include "SysUtils.h"
#include "TextUtf8.h"

namespace {

using locale_test::Items;
using Opt = std::optional<std::string>;
// Feeds made-up locale items in as the user's locale, rebuilds the time format and checks both the
// template and the text rendered from it. The result lives in globals (LongTimeFormat,
// TimeSeparator, TimeAMString, TimePMString) that FormatLongTime reads, so a test must rebuild
// after changing the locale and the fixture must restore them afterwards. The later tests take the
// items from real POSIX locales, or pass templates straight to FormatTime.
const Opt kNone = std::nullopt;

class FormatSettingsTest : public locale_test::UserLocaleTest {
 protected:
  void TearDown() override {
    locale_test::UserLocaleTest::TearDown();
    // Runs after the base class's teardown, so the globals are built again from the locale that
    // leaves in place and a later test does not inherit this one's format.
    InitFormatSettings();
  }
  static void Build(const sys::LocaleItems& items) {
    // The locale goes in first: the rebuild reads it once, and later changes to it do not reach
    // the format.
    sys::SetUserLocaleForTesting(items);
    RebuildFormatSettings();
  }
};

struct WorkedExample {
  const char* settings;
  // Items takes the separator, the AM and PM texts, then three flags as text: leading zero on the
  // hour, 24-hour clock, marker before the time.
  sys::LocaleItems items;
  const char* format;
  const char* readings[4];  // 00:30:00, 09:05:07, 12:00:00, 21:05:07
};

TEST_F(FormatSettingsTest, WorkedExamples) {
  const WorkedExample examples[] = {
      {"24-hour, no leading zero",
       Items(":", "AM", "PM", "0", "1", "0"),
       "h:mm:ss",
       {"0:30:00", "9:05:07", "12:00:00", "21:05:07"}},
      {"24-hour, leading zero",
       Items(":", "AM", "PM", "1", "1", "0"),
       "hh:mm:ss",
       {"00:30:00", "09:05:07", "12:00:00", "21:05:07"}},
      {"12-hour, no leading zero, marker after",
       Items(":", "AM", "PM", "0", "0", "0"),
       "h:mm:ss AMPM",
       {"12:30:00 AM", "9:05:07 AM", "12:00:00 PM", "9:05:07 PM"}},
      {"12-hour, leading zero, marker before",
       Items(":", "AM", "PM", "1", "0", "1"),
       "AMPM hh:mm:ss",
       {"AM 12:30:00", "AM 09:05:07", "PM 12:00:00", "PM 09:05:07"}},
      {"24-hour, leading zero, separator .",
       Items(".", "AM", "PM", "1", "1", "0"),
       "hh:mm:ss",
       {"00.30.00", "09.05.07", "12.00.00", "21.05.07"}},
      {"no locale items",
       Items(kNone, kNone, kNone, kNone, kNone, kNone),
       "h:mm:ss AMPM",
       {"12:30:00 am", "9:05:07 am", "12:00:00 pm", "9:05:07 pm"}},
  };
  // Same order as the readings array of an example. Hour 0 and hour 12 both show as 12 on the
  // 12-hour clock, and 21 shows as 9.
  const int readings[4][3] = {{0, 30, 0}, {9, 5, 7}, {12, 0, 0}, {21, 5, 7}};
  for (const WorkedExample& example : examples) {
    SCOPED_TRACE(example.settings);
    Build(example.items);
    // The template keeps ':' whatever the locale's separator is; the "." example has the same
    // format as the ":" one, and the separator is put in when rendering.
    EXPECT_EQ(LongTimeFormat, example.format);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(FormatLongTime(readings[i][0], readings[i][1], readings[i][2]),
                example.readings[i]);
  }
}

// Three flags make eight combinations but six templates, because the marker position has no effect
// on the 24-hour clock.
TEST_F(FormatSettingsTest, SettingsGiveOneOfSixTemplates) {
  struct Case {
    Opt leadingZero, hourClock, marker;
    const char* format;
  };
  const Case cases[] = {
      {"0", "1", "0", "h:mm:ss"},
      {"1", "1", "0", "hh:mm:ss"},
      {"0", "1", "1", "h:mm:ss"},
      {"1", "1", "1", "hh:mm:ss"},
      {"0", "0", "0", "h:mm:ss AMPM"},
      {"1", "0", "0", "hh:mm:ss AMPM"},
      {"0", "0", "1", "AMPM h:mm:ss"},
      {"1", "0", "1", "AMPM hh:mm:ss"},
      // Any non-zero integer counts as set; text that is no integer as 0; none given as "0".
      {"2", "-1", "0", "hh:mm:ss"},
      {"x", "1x", "+7", "AMPM h:mm:ss"},
      {"", " 1", "1 ", "h:mm:ss AMPM"},
      {kNone, kNone, "1", "AMPM h:mm:ss"},
      {"99999999999", "1", "0", "h:mm:ss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Build(Items(":", "AM", "PM", c.leadingZero, c.hourClock, c.marker));
    // The odd rows, traced: "1x" and " 1" are not integers, so they count as 0 and give the
    // 12-hour clock, while "+7" is non-zero and puts the marker first. 99999999999 does not fit in
    // 32 bits and also counts as 0, hence a single h.
    EXPECT_EQ(LongTimeFormat, c.format);
  }
}

TEST_F(FormatSettingsTest, Separators) {
  struct Case {
    Opt separator;
    // No value means that nothing is drawn between the fields, which is what an empty separator
    // gives; a missing one falls back to ':'.
    std::optional<char32_t> held;
    const char* shown;  // 09:05:07 with hh:mm:ss AMPM
  };
  const Case cases[] = {
      {":", U':', "09:05:07 AM"},     {".", U'.', "09.05.07 AM"},      {"::", U':', "09:05:07 AM"},
      {" h ", U':', "09:05:07 AM"},   {"", std::nullopt, "090507 AM"}, {kNone, U':', "09:05:07 AM"},
      {"時", U'時', "09時05時07 AM"}, {"時分", U':', "09:05:07 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator.value_or("(not given)"));
    Build(Items(c.separator, "AM", "PM", "1", "0", "0"));
    // A separator is held if it is one character, however many bytes that takes: "時" is kept,
    // while "::", " h " and "時分" fall back to ':'.
    EXPECT_EQ(TimeSeparator, c.held);
    EXPECT_EQ(FormatLongTime(9, 5, 7), c.shown);
  }
}

TEST_F(FormatSettingsTest, Designators) {
  Build(Items(":", "&AM", "P&&M", "0", "0", "0"));
  EXPECT_EQ(TimeAMString, "&AM");
  EXPECT_EQ(FormatLongTime(9, 5, 7), "9:05:07 &AM") << "the label draws the accelerator rule";
  EXPECT_EQ(FormatLongTime(21, 5, 7), "9:05:07 P&&M");

  Build(Items(":", "до полудня", "после полудня", "0", "0", "1"));
  EXPECT_EQ(FormatLongTime(0, 0, 1), "до полудня 12:00:01");
  EXPECT_EQ(FormatLongTime(12, 59, 59), "после полудня 12:59:59");

  Build(Items(":", "", "", "1", "0", "0"));
  // The template's space stays although the designator after it is empty. An empty text is a valid
  // choice; a missing one would give "pm".
  EXPECT_EQ(FormatLongTime(13, 0, 0), "01:00:00 ") << "an empty designator is given";

  // Up to 255 characters are taken, counted as characters, not bytes.
  std::string cyrillic255;
  for (int i = 0; i < 255; ++i) cyrillic255 += "ж";
  // The AM text is 255 characters in 510 bytes and is accepted whole. The PM text is one character
  // too long and is replaced by the default, not cut.
  Build(Items(":", cyrillic255, std::string(256, 'p'), "0", "0", "0"));
  EXPECT_EQ(TimeAMString, cyrillic255);
  EXPECT_EQ(TimePMString, "pm");
}

TEST_F(FormatSettingsTest, OutputStopsAt256Characters) {
  std::string cyrillic255;
  for (int i = 0; i < 255; ++i) cyrillic255 += "ж";
  Build(Items(":", cyrillic255, cyrillic255, "1", "0", "1"));
  // Decoded first, because the limit counts characters and std::string::size() counts bytes.
  std::u32string shown = sys::DecodeUtf8(FormatLongTime(9, 5, 7));
  ASSERT_EQ(shown.size(), 256u);
  // 255 characters of designator and the space fill all 256 places, so the whole time is lost.
  EXPECT_EQ(shown.substr(250), U"жжжжж ") << "the elements after the limit are dropped";

  Build(Items(":", cyrillic255, cyrillic255, "1", "0", "0"));
  shown = sys::DecodeUtf8(FormatLongTime(21, 5, 7));
  ASSERT_EQ(shown.size(), 256u) << "a designator is cut at the limit";
  // The time and its space take 9 places, leaving 247 for the designator.
  EXPECT_EQ(shown.substr(0, 10), U"09:05:07 ж");
  // U+FFFD would appear if the cut had split the two bytes of a "ж".
  EXPECT_EQ(shown.find(U'\uFFFD'), std::u32string::npos) << "no character is cut in half";
}

TEST_F(FormatSettingsTest, StartUpTakesTheThreadsLocaleRebuildTheUsers) {
  sys::SetUserLocaleForTesting(Items("-", "vm", "nm", "0", "0", "0"));
  ASSERT_TRUE(sys::SetThreadLocale(sys::LOCALE_SYSTEM_DEFAULT));
  // Start-up reads the thread's locale, set to the system default just above, so the user items
  // "-", "vm" and "nm" must not show yet.
  InitFormatSettings();
  EXPECT_EQ(LongTimeFormat, "hh:mm:ss") << "the thread's locale is the C locale";
  EXPECT_EQ(TimeAMString, "AM");

  RebuildFormatSettings();
  // The rebuild also moves the thread to the user's locale, so the two agree from then on.
  EXPECT_EQ(sys::GetThreadLocale(), sys::LOCALE_CUSTOM_DEFAULT);
  EXPECT_EQ(LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(FormatLongTime(21, 5, 7), "9-05-07 nm");
}

TEST_F(FormatSettingsTest, ChangedSettingsShowAfterARebuildOnly) {
  Build(Items(":", "AM", "PM", "1", "1", "0"));
  EXPECT_EQ(FormatLongTime(21, 5, 7), "21:05:07");
  sys::SetUserLocaleForTesting(Items(".", "a", "p", "0", "0", "0"));
  EXPECT_EQ(FormatLongTime(21, 5, 7), "21:05:07") << "the format is built, not read per reading";
  RebuildFormatSettings();
  EXPECT_EQ(FormatLongTime(21, 5, 7), "9.05.07 p");
}

struct PosixCase {
  const char* name;
  const char* format;
  const char* shown;  // 21:05:07
};

class FormatFromPosixLocale : public FormatSettingsTest,
                              public ::testing::WithParamInterface<PosixCase> {};

TEST_P(FormatFromPosixLocale, BuildsTheUsersFormat) {
  const PosixCase& c = GetParam();
  SKIP_UNLESS_LOCALE(c.name);
  locale_test::LocaleEnvironment environment;
  // LC_ALL overrides LC_TIME and LANG, so the machine's own settings cannot affect the result.
  environment.Set("LC_ALL", c.name);
  // Removes the made-up items, so that the rebuild reads the locale named in the environment.
  sys::SetUserLocaleForTesting(std::nullopt);
  RebuildFormatSettings();
  EXPECT_EQ(LongTimeFormat, c.format);
  EXPECT_EQ(TimeSeparator, U':');
  EXPECT_EQ(FormatLongTime(21, 5, 7), c.shown);
}

// Without a name generator the tests are numbered; the locale names hold '.' and '-', which test
// names may not.
INSTANTIATE_TEST_SUITE_P(Locales, FormatFromPosixLocale,
                         ::testing::Values(PosixCase{"en_US.UTF-8", "hh:mm:ss AMPM", "09:05:07 PM"},
                                           PosixCase{"ru_RU.UTF-8", "hh:mm:ss", "21:05:07"},
                                           PosixCase{"C", "hh:mm:ss", "21:05:07"}));

TEST_F(FormatSettingsTest, TimeToStrDropsTheMilliseconds) {
  Build(Items(":", "AM", "PM", "1", "1", "0"));
  sys::LocalDateTime time;
  time.hour = 23;
  time.minute = 59;
  time.second = 59;
  time.milliseconds = 999;
  // Cut, not rounded: rounding 999 ms up would carry 23:59:59 into the next day.
  EXPECT_EQ(TimeToStr(time), "23:59:59");
}

TEST_F(FormatSettingsTest, RendersAnyTemplateOfTheElements) {
  Build(Items(":", "AM", "PM", "1", "1", "0"));
  struct Case {
    const char* format;
    int hour;
    const char* shown;
  };
  // Element names ignore case, and a run such as hhhh counts as one hh. A marker switches the hour
  // to the 12-hour clock wherever it stands, even after the hour. "AMP" is no marker: its M is the
  // minute, A and P are copied, and hour 21 stays 21.
  const Case cases[] = {
      {"HH:MM:SS", 9, "09:05:07"},
      {"ampm H:mm:ss", 0, "AM 12:05:07"},
      {"hh:mm:ss aMpM", 13, "01:05:07 PM"},
      {"h:m:s", 9, "9:5:7"},
      {"hhhh:mm", 9, "09:05"},
      {"h.mm - ss", 21, "21.05 - 07"},
      {"ss", 21, "07"},
      {"", 9, ""},
      {"AMP h", 21, "A5P 21"},
      {"AMPMAMPM", 11, "AMAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatTime(c.format, c.hour, 5, 7), c.shown);
  }
}

TEST_F(FormatSettingsTest, TimeOutOfRangeIsAnError) {
  // One field at a time, just past either end of its range; second 60 is refused too, so a leap
  // second cannot be shown.
  const int bad[][3] = {{24, 0, 0}, {-1, 0, 0}, {0, 60, 0}, {0, -1, 0}, {0, 0, 60}, {0, 0, -1}};
  for (const auto& t : bad) EXPECT_THROW(FormatLongTime(t[0], t[1], t[2]), EConvertError);
}

}  // namespace
