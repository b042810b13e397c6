#pragma once
// The user's regional time settings from the POSIX LC_TIME locale: its time format gives the hour
// clock, the leading zero, the marker position and the separator; its AM and PM strings give the
// designators.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Locale.h"

namespace sys {

// The LC_TIME data the time items are derived from, as nl_langinfo gives them.
struct PosixTimeData {
  std::string timeFormat;      // T_FMT
  std::string timeFormatAmPm;  // T_FMT_AMPM
  std::string am;              // AM_STR
  std::string pm;              // PM_STR
};

// The C locale's own data: T_FMT "%H:%M:%S", AM "AM", PM "PM".
PosixTimeData CLocaleTimeData();

// The name of the LC_TIME locale as the C library resolves it from LC_ALL, LC_TIME and LANG (the
// first that is set and not empty); "C" when none is.
std::string ResolveTimeLocaleName();

// The LC_TIME data of the locale `name`, converted to UTF-8; the C locale's data when `name` is
// "C" or "POSIX" or cannot be opened.
PosixTimeData ReadPosixTimeData(const std::string& name);

// The longest expanded time format taken: a real one is a few dozen bytes.
constexpr std::size_t kMaxExpandedTimeFormat = 4096;

// `format` with its composite conversions (%T, %R, %r, %X) replaced by what they stand for, each
// of %r and %X expanded once; none when the result would be longer than kMaxExpandedTimeFormat.
std::optional<std::string> ExpandTimeFormat(std::string_view format, const PosixTimeData& data);

// The six items from the data. Those the time format does not show are left out: all but the
// designators without an hour field or when the expanded format would pass the bound; the
// separator unless the hour, minute and second fields follow each other with the same text
// between hour and minute as between minute and second.
LocaleItems DeriveTimeItems(const PosixTimeData& data);

// The user's items: DeriveTimeItems of the resolved LC_TIME locale, read again when the name
// the environment gives changes.
LocaleItems ReadUserTimeItems();

}  // namespace sys
