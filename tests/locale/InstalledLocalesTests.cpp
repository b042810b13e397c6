// The real POSIX locales: the items each gives, the long time format built from them and what the
// clock shows. A locale that is not generated on this machine is skipped, saying so.
#include <string>

#include "LocalePosix.h"
#include "LocaleTestSupport.h"
#include "SysUtils.h"

namespace {

using locale_test::Items;
const std::optional<std::string> kNone = std::nullopt;

struct InstalledCase {
  const char* name;
  sys::LocaleItems items;
  const char* longTimeFormat;
  const char* morning;  // 09:05:07
  const char* evening;  // 21:05:07
};

std::ostream& operator<<(std::ostream& out, const InstalledCase& c) {
  return out << c.name;
}

class InstalledLocale : public ::testing::TestWithParam<InstalledCase> {
 protected:
  void TearDown() override {
    sys::SetThreadLocale(sys::LOCALE_USER_DEFAULT);
    InitFormatSettings();
  }
};

TEST_P(InstalledLocale, GivesItsItemsAndTheClockText) {
  const InstalledCase& c = GetParam();
  SKIP_UNLESS_LOCALE(c.name);
  locale_test::LocaleEnvironment environment;
  environment.Set("LANG", "C");
  environment.Set("LC_TIME", c.name);
  EXPECT_EQ(sys::ReadUserTimeItems(), c.items);
  RebuildFormatSettings();
  EXPECT_EQ(LongTimeFormat, c.longTimeFormat);
  EXPECT_EQ(FormatLongTime(9, 5, 7), c.morning);
  EXPECT_EQ(FormatLongTime(21, 5, 7), c.evening);
}

// en_US writes its time as "%r", that is "%I:%M:%S %p"; ru_RU as "%T" with empty designators.
// The East Asian pictures write a unit after each field (ja_JP, zh_TW "%H時%M分%S秒", zh_CN
// "%H时%M分%S秒", ko_KR "%H시 %M분 %S초"), so they give no separator and the clock shows ':';
// zh_HK's "%p %I時%M分%S秒 %Z" is on the 12-hour clock with the designator first.
INSTANTIATE_TEST_SUITE_P(
    Locales, InstalledLocale,
    ::testing::Values(InstalledCase{"en_US.UTF-8", Items(":", "AM", "PM", "1", "0", "0"),
                                    "hh:mm:ss AMPM", "09:05:07 AM", "09:05:07 PM"},
                      InstalledCase{"ru_RU.UTF-8", Items(":", "", "", "1", "1", "0"), "hh:mm:ss",
                                    "09:05:07", "21:05:07"},
                      InstalledCase{"C", Items(":", "AM", "PM", "1", "1", "0"), "hh:mm:ss",
                                    "09:05:07", "21:05:07"},
                      InstalledCase{"ja_JP.UTF-8", Items(kNone, "午前", "午後", "1", "1", "0"),
                                    "hh:mm:ss", "09:05:07", "21:05:07"},
                      InstalledCase{"zh_CN.UTF-8", Items(kNone, "上午", "下午", "1", "1", "0"),
                                    "hh:mm:ss", "09:05:07", "21:05:07"},
                      InstalledCase{"zh_TW.UTF-8", Items(kNone, "上午", "下午", "1", "1", "0"),
                                    "hh:mm:ss", "09:05:07", "21:05:07"},
                      InstalledCase{"zh_HK.UTF-8", Items(kNone, "上午", "下午", "1", "0", "1"),
                                    "AMPM hh:mm:ss", "上午 09:05:07", "下午 09:05:07"},
                      InstalledCase{"ko_KR.UTF-8", Items(kNone, "오전", "오후", "1", "1", "0"),
                                    "hh:mm:ss", "09:05:07", "21:05:07"}),
    [](const ::testing::TestParamInfo<InstalledCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The items are read once per locale name: a name changed between two calls, and changed back,
// answers for the locale it names now.
TEST(UserTimeItems, FollowTheLocaleNamedAtEachCall) {
  SKIP_UNLESS_LOCALE("en_US.UTF-8");
  SKIP_UNLESS_LOCALE("ru_RU.UTF-8");
  locale_test::LocaleEnvironment environment;
  const sys::LocaleItems english = Items(":", "AM", "PM", "1", "0", "0");
  const sys::LocaleItems russian = Items(":", "", "", "1", "1", "0");
  for (const char* variable : {"LC_TIME", "LC_ALL"}) {
    SCOPED_TRACE(variable);
    environment.Set(variable, "en_US.UTF-8");
    EXPECT_EQ(sys::ReadUserTimeItems(), english);
    environment.Set(variable, "ru_RU.UTF-8");
    EXPECT_EQ(sys::ReadUserTimeItems(), russian);
    EXPECT_EQ(sys::ReadUserTimeItems(), russian);
    environment.Set(variable, "en_US.UTF-8");
    EXPECT_EQ(sys::ReadUserTimeItems(), english);
  }
}

}  // namespace
