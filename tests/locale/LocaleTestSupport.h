#pragma once
// Shared by the locale tests: the user's settings set for one test, and the locale environment
// restored after one.
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "Locale.h"

namespace sys {
// Failures show the items as text, in the order of the settings table.
inline void PrintTo(const LocaleItems& items, std::ostream* out) {
  const std::optional<std::string>* fields[] = {&items.timeSeparator, &items.amDesignator,
                                                &items.pmDesignator,  &items.leadingZero,
                                                &items.hourClock,     &items.markerPosition};
  const char* gap = "{";
  for (const std::optional<std::string>* field : fields) {
    *out << gap << (*field ? '"' + **field + '"' : std::string("(not given)"));
    gap = ", ";
  }
  *out << "}";
}
}  // namespace sys

namespace locale_test {

// Items in the order of the settings table: separator, AM, PM, leading zero, hour clock, marker.
inline sys::LocaleItems Items(std::optional<std::string> separator, std::optional<std::string> am,
                              std::optional<std::string> pm, std::optional<std::string> leadingZero,
                              std::optional<std::string> hourClock,
                              std::optional<std::string> marker) {
  return {separator, am, pm, leadingZero, hourClock, marker};
}

// Leaves the user's locale and the thread's locale as a test found them: answered by POSIX.
class UserLocaleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    sys::SetUserLocaleForTesting(std::nullopt);
    sys::SetThreadLocale(sys::LOCALE_USER_DEFAULT);
  }
};

// Saves LC_ALL, LC_TIME and LANG and puts them back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(kNames[i]);
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  void Set(const char* name, const char* value) { setenv(name, value, 1); }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_TIME", "LANG"};
  std::optional<std::string> saved_[3];
};

inline bool LocaleInstalled(const char* name) {
  locale_t loc = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (!loc) return false;
  freelocale(loc);
  return true;
}

#define SKIP_UNLESS_LOCALE(name)                                                           \
  if (!locale_test::LocaleInstalled(name))                                                 \
  GTEST_SKIP() << "locale " << name << " is not installed (add it to /etc/locale.gen and " \
               << "run locale-gen)"

}  // namespace locale_test
