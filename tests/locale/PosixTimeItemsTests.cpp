// Deriving the six items from LC_TIME data, over format strings.
#include <optional>
#include <string>
#include <string_view>

#include "LocalePosix.h"
#include "LocaleTestSupport.h"

namespace {

using Opt = std::optional<std::string>;
// Stands for an item the format does not settle, which differs from an item that is given but
// empty, such as the separator of "%H%M%S".
const Opt kNone = std::nullopt;

// One row: the two formats that go in, then the four items expected out. The expected fields stand
// in their own order, hour clock first and separator last, not in that of locale_test::Items. The
// designators are left out because they are the same for every row.
struct DerivationCase {
  const char* timeFormat;
  const char* timeFormatAmPm;
  Opt hourClock, leadingZero, markerPosition, separator;
};

// Lets GoogleTest show a failing row by its two formats; it has to stay in the namespace of
// DerivationCase to be found.
std::ostream& operator<<(std::ostream& out, const DerivationCase& c) {
  return out << '"' << c.timeFormat << "\" with T_FMT_AMPM \"" << c.timeFormatAmPm << '"';
}

class DerivationTable : public ::testing::TestWithParam<DerivationCase> {};

TEST_P(DerivationTable, GivesTheItemsTheFormatShows) {
  const DerivationCase& c = GetParam();
  // The designators are fixed texts that appear in no format, so the last two checks show that
  // they pass through unchanged even when the format yields no other item.
  const sys::LocaleItems items =
      sys::DeriveTimeItems({c.timeFormat, c.timeFormatAmPm, "vorm.", "nachm."});
  EXPECT_EQ(items.hourClock, c.hourClock);
  EXPECT_EQ(items.leadingZero, c.leadingZero);
  EXPECT_EQ(items.markerPosition, c.markerPosition);
  EXPECT_EQ(items.timeSeparator, c.separator);
  EXPECT_EQ(items.amDesignator, Opt("vorm."));
  EXPECT_EQ(items.pmDesignator, Opt("nachm."));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DerivationTable,
    ::testing::Values(
        // The plain fields.
        DerivationCase{"%H:%M:%S", "", "1", "1", "0", ":"},
        DerivationCase{"%I:%M:%S %p", "", "0", "1", "0", ":"},
        DerivationCase{"%p %I:%M:%S", "", "0", "1", "1", ":"},
        DerivationCase{"%k.%M.%S", "", "1", "0", "0", "."},
        DerivationCase{"%l:%M:%S %P", "", "0", "0", "0", ":"},
        DerivationCase{"%P%l:%M:%S", "", "0", "0", "1", ":"},
        DerivationCase{"%OH:%OM:%OS", "", "1", "1", "0", ":"},
        // Composites.
        DerivationCase{"%T", "", "1", "1", "0", ":"},
        DerivationCase{"%r", "%p %I.%M.%S", "0", "1", "1", "."},
        DerivationCase{"%r", "", "0", "1", "0", ":"},
        DerivationCase{"[%T]", "", "1", "1", "0", ":"},
        // Padding flags, widths and modifiers, as strftime prints them.
        DerivationCase{"%-H:%M:%S", "", "1", "0", "0", ":"},
        DerivationCase{"%_I:%M:%S %p", "", "0", "0", "0", ":"},
        DerivationCase{"%0k:%M:%S", "", "1", "1", "0", ":"},
        DerivationCase{"%0l:%M:%S %p", "", "0", "1", "0", ":"},
        DerivationCase{"%1H:%M:%S", "", "1", "0", "0", ":"},
        DerivationCase{"%3k:%M:%S", "", "1", "0", "0", ":"},
        DerivationCase{"%03k:%M:%S", "", "1", "1", "0", ":"},
        DerivationCase{"%OH:%M:%S", "", "1", "1", "0", ":"},
        DerivationCase{"%Ol:%M:%S", "", "0", "0", "0", ":"},
        DerivationCase{"%EH:%M:%S", "", kNone, kNone, kNone, kNone},  // printed as written
        // Separators as they are written, whatever their length, when both gaps agree.
        DerivationCase{"%H::%M::%S", "", "1", "1", "0", "::"},
        DerivationCase{"%H%M%S", "", "1", "1", "0", ""},
        DerivationCase{"%H%%%M%%%S", "", "1", "1", "0", "%"},
        DerivationCase{"%H h %M h %S", "", "1", "1", "0", " h "},
        // A unit after each field, or two different gaps: no one separator.
        DerivationCase{"%H時%M分%S秒", "", "1", "1", "0", kNone},        // ja_JP, zh_TW
        DerivationCase{"%H时%M分%S秒", "", "1", "1", "0", kNone},        // zh_CN
        DerivationCase{"%p %I時%M分%S秒 %Z", "", "0", "1", "1", kNone},  // zh_HK
        DerivationCase{"%H시 %M분 %S초", "", "1", "1", "0", kNone},      // ko_KR
        DerivationCase{"%OH時%OM分%OS秒", "", "1", "1", "0", kNone},     // lzh_TW
        DerivationCase{"%H:%M.%S", "", "1", "1", "0", kNone},
        DerivationCase{"%H%M:%S", "", "1", "1", "0", kNone},
        // Formats that do not show every item: no second, no minute, or no hour.
        DerivationCase{"%H:%M", "", "1", "1", "0", kNone},
        DerivationCase{"%R", "", "1", "1", "0", kNone},
        DerivationCase{"kl. %H.%M %z", "", "1", "1", "0", kNone},  // nb_NO
        DerivationCase{"%H", "", "1", "1", "0", kNone},
        DerivationCase{"%H:%S", "", "1", "1", "0", kNone},
        DerivationCase{"%H:%p:%M:%S", "", "1", "1", "0", kNone},
        DerivationCase{"%H:%M:%p:%S", "", "1", "1", "0", kNone},
        DerivationCase{"%%H:%M:%S", "", kNone, kNone, kNone, kNone},
        DerivationCase{"%M:%S %p", "", kNone, kNone, kNone, kNone},
        DerivationCase{"", "", kNone, kNone, kNone, kNone},
        DerivationCase{"%H:%M:%", "", "1", "1", "0", kNone},
        DerivationCase{"%X", "", kNone, kNone, kNone, kNone}));  // names itself

TEST(ExpandTimeFormat, ReplacesCompositesOnly) {
  // The two formats differ in order and in fields, so a %r expanded from T_FMT, or a %X from
  // T_FMT_AMPM, would not match.
  const sys::PosixTimeData data{"%I:%M %p", "%p %I:%M:%S", "AM", "PM"};
  struct Case {
    const char* format;
    const char* expanded;
  };
  // "%%T" has to stay whole: its first two characters are an escaped percent sign, and the T after
  // them is plain text. A lone "%" at the end is kept as well.
  const Case cases[] = {
      {"%T", "%H:%M:%S"}, {"%R", "%H:%M"},          {"%r", "%p %I:%M:%S"},
      {"%X", "%I:%M %p"}, {"%EX", "%I:%M %p"},      {"<%T|%R>", "<%H:%M:%S|%H:%M>"},
      {"%%T", "%%T"},     {"%H時%M分", "%H時%M分"}, {"%", "%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(sys::ExpandTimeFormat(c.format, data), c.expanded);
  }
  // With T_FMT_AMPM empty, %r becomes the 12-hour picture with the marker last, and T_FMT is not
  // used in its place.
  EXPECT_EQ(sys::ExpandTimeFormat("%r", {"%T", "", "AM", "PM"}), "%I:%M:%S %p");
  // %X opens into %r, which opens into %X again; that inner %X stays as written, so it is found at
  // position 0. The empty fallback makes a missing result fail too, since the search then finds
  // nothing.
  EXPECT_EQ(sys::ExpandTimeFormat("%X", {"%r", "%X", "AM", "PM"}).value_or("").find("%X"), 0u)
      << "a loop between the formats ends";
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(ExpandTimeFormat, ExpandsEachCompositeOnceAndGivesNoItemsPastTheBound) {
  using locale_test::Items;
  // Expected when the expansion passes the bound or leaves no field to read: the designators do
  // not depend on the format and survive.
  const sys::LocaleItems designatorsOnly = Items(kNone, "AM", "PM", kNone, kNone, kNone);
  const sys::LocaleItems all = Items(":", "AM", "PM", "1", "1", "0");
  // The sizes follow from the pieces. "%X" 24 times is 48 bytes, and each %X is replaced by those
  // 48, giving 1152; 48 times gives 48 x 96 = 4608, which is too long. "%T" becomes 8 bytes, so
  // 512 of them make 4096, exactly the bound, and one more character goes past it. "%I:%M:%S %p"
  // has 11 bytes, so 372 copies make 4092 and 373 make 4103.
  const struct {
    const char* what;
    std::string timeFormat, timeFormatAmPm;
    std::optional<std::size_t> length;  // of the expanded T_FMT; none past the bound
    sys::LocaleItems items;
  } cases[] = {
      // T_FMT's own %X is written as it is inside the expansion of %X: 24 x 48 bytes.
      {"24 times %X", Repeat("%X", 24), "", 24 * 48, designatorsOnly},
      {"48 times %X", Repeat("%X", 48), "", std::nullopt, designatorsOnly},  // 48 x 96
      {"fields, then 24 times %X", "%H:%M:%S" + Repeat("%X", 24), "", 8 + 24 * (8 + 48), all},
      // %r and %X naming each other: each made once, 8 x 8 x 8 x "%r".
      {"%r and %X in a loop", Repeat("%r", 8), Repeat("%X", 8), 8 * 8 * 16, designatorsOnly},
      {"at the bound", Repeat("%T", 512), "", sys::kMaxExpandedTimeFormat, all},
      {"one past the bound", Repeat("%T", 512) + "x", "", std::nullopt, designatorsOnly},
      {"12-hour pictures at the bound", Repeat("%r", 372), "%I:%M:%S %p", 372 * 11,
       Items(":", "AM", "PM", "1", "0", "0")},
      {"12-hour pictures past it", Repeat("%r", 373), "%I:%M:%S %p", std::nullopt, designatorsOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sys::PosixTimeData data{c.timeFormat, c.timeFormatAmPm, "AM", "PM"};
    const std::optional<std::string> expanded = sys::ExpandTimeFormat(data.timeFormat, data);
    // Compares lengths only, which keeps a failure from printing thousands of characters; no
    // expansion is expected as no length.
    EXPECT_EQ(expanded ? std::optional<std::size_t>(expanded->size()) : std::nullopt, c.length);
    // Compares all six items at once, so an item that is wrongly given past the bound fails as
    // much as a wrong value.
    EXPECT_EQ(sys::DeriveTimeItems(data), c.items);
  }
}

TEST(ResolveTimeLocaleName, FollowsTheCLibrarysOrder) {
  // Its constructor unsets all three variables, which is why the first answer is "C". Each later
  // step adds to the ones before, from the weakest variable to the strongest, so the order of the
  // steps matters.
  locale_test::LocaleEnvironment environment;
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "C");
  environment.Set("LANG", "ru_RU.UTF-8");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "ru_RU.UTF-8");
  environment.Set("LC_TIME", "en_US.UTF-8");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "en_US.UTF-8");
  // LANG and LC_TIME are both still set here, so the answer also shows that the search goes on to
  // LC_TIME and does not drop to LANG.
  environment.Set("LC_ALL", "");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "en_US.UTF-8") << "an empty variable counts as unset";
  environment.Set("LC_ALL", "POSIX");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "POSIX");
}

TEST(ReadPosixTimeData, CLocaleAndLocalesThatCannotBeOpened) {
  // An empty name, an unknown one and one shaped like a path all give the same data as "C", so a
  // caller gets usable formats without handling an error.
  for (const char* name : {"C", "POSIX", "", "xx_NOWHERE.UTF-8", "../../etc/passwd"}) {
    SCOPED_TRACE(name);
    const sys::PosixTimeData data = sys::ReadPosixTimeData(name);
    EXPECT_EQ(data.timeFormat, "%H:%M:%S");
    EXPECT_EQ(data.am, "AM");
    EXPECT_EQ(data.pm, "PM");
  }
  // "%H:%M:%S" yields a 24-hour clock with a leading zero and the marker after the time.
  const sys::LocaleItems c = sys::DeriveTimeItems(sys::CLocaleTimeData());
  EXPECT_EQ(c, locale_test::Items(":", "AM", "PM", "1", "1", "0"));
}

TEST(LocaleCharacterSet, TextInAnotherSetComesOutInUtf8) {
  SKIP_UNLESS_LOCALE("el_GR.ISO-8859-7");
  const sys::PosixTimeData greek = sys::ReadPosixTimeData("el_GR.ISO-8859-7");
  // ISO-8859-7 holds each Greek letter in one byte and UTF-8 in two, so text passed on without
  // conversion would not equal these literals.
  EXPECT_EQ(greek.am, "πμ");
  EXPECT_EQ(greek.pm, "μμ");
}

}  // namespace
