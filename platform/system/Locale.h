#pragma once
// The locale calls under their classic names: the thread's locale and the six time items the
// formatting service reads. On the desktop the user's settings come from the POSIX LC_TIME locale;
// tests and the headless host may set them instead.
#include <cstdint>
#include <optional>
#include <string>

namespace sys {

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;

// Pseudo identifiers the caller may pass, and the identifiers GetThreadLocale hands back: the
// user's locale has no classic number of its own, so it is the custom default locale; the system
// locale is that of the C library with nothing chosen, the C locale, which is the invariant one.
constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_CUSTOM_DEFAULT = 0x0C00;

constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_ITIME = 0x23;
constexpr LCTYPE LOCALE_ITLZERO = 0x25;
constexpr LCTYPE LOCALE_S1159 = 0x28;
constexpr LCTYPE LOCALE_S2359 = 0x29;
constexpr LCTYPE LOCALE_ITIMEMARKPOSN = 0x1005;

// The six time items of one locale as text; an absent item is one the locale cannot give.
struct LocaleItems {
  std::optional<std::string> timeSeparator;   // LOCALE_STIME
  std::optional<std::string> amDesignator;    // LOCALE_S1159
  std::optional<std::string> pmDesignator;    // LOCALE_S2359
  std::optional<std::string> leadingZero;     // LOCALE_ITLZERO: "1" hours have a leading zero
  std::optional<std::string> hourClock;       // LOCALE_ITIME: "0" 12-hour, "1" 24-hour
  std::optional<std::string> markerPosition;  // LOCALE_ITIMEMARKPOSN: "1" the marker comes first

  bool operator==(const LocaleItems&) const = default;
};

LCID GetThreadLocale();
// Accepts the pseudo identifiers and the two locales GetThreadLocale can give; false for any
// other identifier, leaving the thread's locale as it was.
bool SetThreadLocale(LCID locale);

// Copies the item, with its terminator, into `data` and returns the bytes written. With `size` 0
// it writes nothing and returns the room the item needs. Returns 0 when the locale or item is
// unknown, the locale does not give the item, or the item does not fit `size` bytes.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

// While set, the user's locale answers from `items` instead of the POSIX locale.
void SetUserLocaleForTesting(std::optional<LocaleItems> items);

}  // namespace sys
