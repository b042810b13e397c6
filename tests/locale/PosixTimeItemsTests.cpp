// Deriving the six items from LC_TIME data, over format strings and over installed locales.
#include <optional>
#include <string>

#include "LocalePosix.h"
#include "LocaleTestSupport.h"

namespace {

using Opt = std::optional<std::string>;
const Opt kNone = std::nullopt;

struct DerivationCase {
  const char* timeFormat;
  const char* timeFormatAmPm;
  Opt hourClock, leadingZero, markerPosition, separator;
};

std::ostream& operator<<(std::ostream& out, const DerivationCase& c) {
  return out << '"' << c.timeFormat << "\" with T_FMT_AMPM \"" << c.timeFormatAmPm << '"';
}

class DerivationTable : public ::testing::TestWithParam<DerivationCase> {};

TEST_P(DerivationTable, GivesTheItemsTheFormatShows) {
  const DerivationCase& c = GetParam();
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
        DerivationCase{"%P%l:%M", "", "0", "0", "1", ":"},
        DerivationCase{"%H時%M分%S秒", "", "1", "1", "0", "時"},
        // Composites.
        DerivationCase{"%T", "", "1", "1", "0", ":"},
        DerivationCase{"%r", "%p %I.%M.%S", "0", "1", "1", "."},
        DerivationCase{"%r", "", "0", "1", "0", ":"}, DerivationCase{"%R", "", "1", "1", "0", ":"},
        DerivationCase{"[%R]", "", "1", "1", "0", ":"},
        // Padding flags, widths and modifiers, as strftime prints them.
        DerivationCase{"%-H:%M", "", "1", "0", "0", ":"},
        DerivationCase{"%_I:%M %p", "", "0", "0", "0", ":"},
        DerivationCase{"%0k:%M", "", "1", "1", "0", ":"},
        DerivationCase{"%0l:%M %p", "", "0", "1", "0", ":"},
        DerivationCase{"%1H:%M", "", "1", "0", "0", ":"},
        DerivationCase{"%3k:%M", "", "1", "0", "0", ":"},
        DerivationCase{"%03k:%M", "", "1", "1", "0", ":"},
        DerivationCase{"%OH:%M", "", "1", "1", "0", ":"},
        DerivationCase{"%Ol:%M", "", "0", "0", "0", ":"},
        DerivationCase{"%EH:%M", "", kNone, kNone, kNone, kNone},  // printed as written
        // Separators as they are written, whatever their length.
        DerivationCase{"%H::%M", "", "1", "1", "0", "::"},
        DerivationCase{"%H%M%S", "", "1", "1", "0", ""},
        DerivationCase{"%H%%%M", "", "1", "1", "0", "%"},
        DerivationCase{"%H h %M", "", "1", "1", "0", " h "},
        // Formats that do not show every item.
        DerivationCase{"%H", "", "1", "1", "0", kNone},
        DerivationCase{"%H:%S", "", "1", "1", "0", kNone},
        DerivationCase{"%H:%p:%M", "", "1", "1", "0", kNone},
        DerivationCase{"%%H:%M", "", kNone, kNone, kNone, kNone},
        DerivationCase{"%M:%S %p", "", kNone, kNone, kNone, kNone},
        DerivationCase{"", "", kNone, kNone, kNone, kNone},
        DerivationCase{"%H:%", "", "1", "1", "0", kNone},
        DerivationCase{"%X", "", kNone, kNone, kNone, kNone}));  // names itself

TEST(ExpandTimeFormat, ReplacesCompositesOnly) {
  const sys::PosixTimeData data{"%I:%M %p", "%p %I:%M:%S", "AM", "PM"};
  struct Case {
    const char* format;
    const char* expanded;
  };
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
  EXPECT_EQ(sys::ExpandTimeFormat("%r", {"%T", "", "AM", "PM"}), "%I:%M:%S %p");
  EXPECT_EQ(sys::ExpandTimeFormat("%X", {"%r", "%X", "AM", "PM"}).find("%X"), 0u)
      << "a loop between the formats ends";
}

TEST(ResolveTimeLocaleName, FollowsTheCLibrarysOrder) {
  locale_test::LocaleEnvironment environment;
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "C");
  environment.Set("LANG", "ru_RU.UTF-8");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "ru_RU.UTF-8");
  environment.Set("LC_TIME", "en_US.UTF-8");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "en_US.UTF-8");
  environment.Set("LC_ALL", "");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "en_US.UTF-8") << "an empty variable counts as unset";
  environment.Set("LC_ALL", "POSIX");
  EXPECT_EQ(sys::ResolveTimeLocaleName(), "POSIX");
}

TEST(ReadPosixTimeData, CLocaleAndLocalesThatCannotBeOpened) {
  for (const char* name : {"C", "POSIX", "", "xx_NOWHERE.UTF-8", "../../etc/passwd"}) {
    SCOPED_TRACE(name);
    const sys::PosixTimeData data = sys::ReadPosixTimeData(name);
    EXPECT_EQ(data.timeFormat, "%H:%M:%S");
    EXPECT_EQ(data.am, "AM");
    EXPECT_EQ(data.pm, "PM");
  }
  const sys::LocaleItems c = sys::DeriveTimeItems(sys::CLocaleTimeData());
  EXPECT_EQ(c, locale_test::Items(":", "AM", "PM", "1", "1", "0"));
}

struct InstalledCase {
  const char* name;
  sys::LocaleItems items;
};

class InstalledLocale : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(InstalledLocale, DerivesFromTheEnvironment) {
  const InstalledCase& c = GetParam();
  SKIP_UNLESS_LOCALE(c.name);
  locale_test::LocaleEnvironment environment;
  environment.Set("LANG", "C");
  environment.Set("LC_TIME", c.name);
  EXPECT_EQ(sys::ReadUserTimeItems(), c.items);
}

// en_US writes its time as "%r", that is "%I:%M:%S %p"; ru_RU as "%T" with empty designators.
INSTANTIATE_TEST_SUITE_P(
    Locales, InstalledLocale,
    ::testing::Values(InstalledCase{"en_US.UTF-8",
                                    locale_test::Items(":", "AM", "PM", "1", "0", "0")},
                      InstalledCase{"ru_RU.UTF-8", locale_test::Items(":", "", "", "1", "1", "0")},
                      InstalledCase{"C", locale_test::Items(":", "AM", "PM", "1", "1", "0")}),
    [](const ::testing::TestParamInfo<InstalledCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(LocaleCharacterSet, TextInAnotherSetComesOutInUtf8) {
  SKIP_UNLESS_LOCALE("el_GR.ISO-8859-7");
  const sys::PosixTimeData greek = sys::ReadPosixTimeData("el_GR.ISO-8859-7");
  EXPECT_EQ(greek.am, "πμ");
  EXPECT_EQ(greek.pm, "μμ");
}

}  // namespace
