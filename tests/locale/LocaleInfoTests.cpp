// GetLocaleInfoA's return values and room rules, and the thread's locale.
#include <cstring>
#include <string>

#include "LocaleTestSupport.h"

namespace {

using locale_test::Items;

// Each test starts from the user locale that SetUp installs, and the base class's TearDown clears
// it and points the thread back at the user default, so a test may replace either without
// affecting the next. The tests then compare what GetLocaleInfoA returns, and what it leaves in
// the buffer, with those known items.
class LocaleInfoTest : public locale_test::UserLocaleTest {
 protected:
  void SetUp() override {
    // The AM text has 10 characters but 19 bytes in UTF-8, so counting characters instead of bytes
    // shows up as a wrong size. The marker position is left not given, which the zero-result cases
    // rely on.
    sys::SetUserLocaleForTesting(Items(":", "до полудня", "PM", "1", "0", std::nullopt));
  }
};

TEST_F(LocaleInfoTest, RoomNeededCountsBytesAndTerminator) {
  struct Case {
    sys::LCTYPE type;
    int needed;
  };
  // The AM text needs 19 bytes and a terminator, 20 in all; "PM" needs 3 and the one-character
  // items 2.
  const Case cases[] = {
      {sys::LOCALE_STIME, 2}, {sys::LOCALE_S1159, static_cast<int>(std::strlen("до полудня")) + 1},
      {sys::LOCALE_S2359, 3}, {sys::LOCALE_ITLZERO, 2},
      {sys::LOCALE_ITIME, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, c.type, nullptr, 0), c.needed);
  }
}

TEST_F(LocaleInfoTest, CopiesOnlyWhenTheItemFits) {
  const int needed = static_cast<int>(std::strlen("до полудня")) + 1;
  struct Case {
    int size;
    int result;
  };
  // With 20 bytes needed, size 19 fails, 20 fits exactly, and 30 still returns 20: the result is
  // the bytes used, not the room offered.
  const Case cases[] = {{needed - 1, 0}, {needed, needed}, {needed + 10, needed}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[64];
    // The fill makes a write by a refused call visible.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_S1159, buffer, c.size),
              c.result);
    if (c.result)
      EXPECT_STREQ(buffer, "до полудня");
    else
      EXPECT_EQ(buffer[0], 'x') << "a call that fails writes nothing";
  }
}

TEST_F(LocaleInfoTest, RoomForOneCharacterTakesASeparatorOfOne) {
  char buffer[2] = {'x', 'x'};
  EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, buffer, 2), 2);
  EXPECT_STREQ(buffer, ":");

  // Two colons and a terminator need 3 bytes, so a buffer of 2 is refused.
  sys::SetUserLocaleForTesting(Items("::", "AM", "PM", "1", "1", "0"));
  EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, buffer, 2), 0);

  // An item that is given but empty still needs its terminator, so it returns 1, unlike an item
  // not given, which returns 0.
  sys::SetUserLocaleForTesting(Items("", "AM", "PM", "1", "1", "0"));
  EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, nullptr, 0), 1);
  EXPECT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, buffer, 2), 1);
  EXPECT_STREQ(buffer, "");
}

TEST_F(LocaleInfoTest, NotGivenAndBadCallsReturnZero) {
  char buffer[16] = {};
  struct Case {
    const char* what;
    sys::LCID locale;
    sys::LCTYPE type;
    char* data;
    int size;
  };
  const Case cases[] = {
      {"item the locale does not give", sys::LOCALE_USER_DEFAULT, sys::LOCALE_ITIMEMARKPOSN, buffer,
       16},
      {"its room asked for", sys::LOCALE_USER_DEFAULT, sys::LOCALE_ITIMEMARKPOSN, nullptr, 0},
      {"unknown item", sys::LOCALE_USER_DEFAULT, 0x1F, buffer, 16},
      {"unknown locale", 0x0409, sys::LOCALE_STIME, buffer, 16},
      {"negative size", sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, buffer, -1},
      {"no buffer for a size", sys::LOCALE_USER_DEFAULT, sys::LOCALE_STIME, nullptr, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sys::GetLocaleInfoA(c.locale, c.type, c.data, c.size), 0);
  }
}

TEST_F(LocaleInfoTest, UserDefaultRoundTrip) {
  ASSERT_TRUE(sys::SetThreadLocale(sys::LOCALE_USER_DEFAULT));
  const sys::LCID user = sys::GetThreadLocale();
  // The user default reads back as LOCALE_CUSTOM_DEFAULT, and that value must itself work as a
  // locale in the next call.
  EXPECT_EQ(user, sys::LOCALE_CUSTOM_DEFAULT);
  char buffer[32];
  ASSERT_GT(sys::GetLocaleInfoA(user, sys::LOCALE_S1159, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "до полудня");

  // The system locale is the C locale, whatever the user set.
  ASSERT_TRUE(sys::SetThreadLocale(sys::LOCALE_SYSTEM_DEFAULT));
  EXPECT_EQ(sys::GetThreadLocale(), sys::LOCALE_INVARIANT);
  ASSERT_GT(sys::GetLocaleInfoA(sys::GetThreadLocale(), sys::LOCALE_S1159, buffer, 32), 0);
  EXPECT_STREQ(buffer, "AM");
  ASSERT_GT(sys::GetLocaleInfoA(sys::GetThreadLocale(), sys::LOCALE_ITIME, buffer, 32), 0);
  EXPECT_STREQ(buffer, "1");

  EXPECT_FALSE(sys::SetThreadLocale(0x0409));
  EXPECT_EQ(sys::GetThreadLocale(), sys::LOCALE_INVARIANT) << "a refused locale changes nothing";

  ASSERT_TRUE(sys::SetThreadLocale(sys::LOCALE_USER_DEFAULT));
  EXPECT_EQ(sys::GetThreadLocale(), user);
}

TEST_F(LocaleInfoTest, ClearingTheOverrideAnswersFromPosix) {
  locale_test::LocaleEnvironment environment;
  // Set before the override is cleared, so the C locale is in place whichever later call reads the
  // environment.
  environment.Set("LC_ALL", "C");
  sys::SetUserLocaleForTesting(std::nullopt);
  char buffer[8];
  ASSERT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_S1159, buffer, 8), 3);
  EXPECT_STREQ(buffer, "AM");
  // The fixture gives no marker position, so "0" here can only come from the POSIX side.
  ASSERT_EQ(sys::GetLocaleInfoA(sys::LOCALE_USER_DEFAULT, sys::LOCALE_ITIMEMARKPOSN, buffer, 8), 2);
  EXPECT_STREQ(buffer, "0");
}

}  // namespace
