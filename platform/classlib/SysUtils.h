#pragma once
// The formatting service: the long time format and its companions, built from the user's locale,
// and the rendering of a time of day with a template.
#include <optional>
#include <string>
#include <string_view>

#include "Clock.h"

// The template TimeToStr renders with: one of h:mm:ss, hh:mm:ss, h:mm:ss AMPM, hh:mm:ss AMPM,
// AMPM h:mm:ss and AMPM hh:mm:ss.
extern std::string LongTimeFormat;
// What ':' in a template shows; no character at all when the locale's separator is empty.
extern std::optional<char32_t> TimeSeparator;
extern std::string TimeAMString;
extern std::string TimePMString;

// Builds the four values from the thread's locale. A rebuild first sets the thread's locale to
// the user's default, so that a changed setting is seen.
void GetFormatSettings(bool rebuild);
// At start-up, before any window is made.
inline void InitFormatSettings() {
  GetFormatSettings(false);
}
// On every settings-change broadcast (WM_WININICHANGE, "TaskbarCreated").
inline void RebuildFormatSettings() {
  GetFormatSettings(true);
}

// Renders a time of day with `format`, read left to right, letters in any case: "AMPM" the
// designator, "h"/"hh" the hour (on the 12-hour clock when the template holds AMPM), "mm" the
// minute, "ss" the second (a single "m" or "s" drops the leading zero), ':' the separator; any
// other character stands for itself. At most 256 characters come out. Raises EConvertError for an
// hour, minute or second out of range.
std::string FormatTime(std::string_view format, int hour, int minute, int second);
std::string FormatLongTime(int hour, int minute, int second);
// The local time of day (milliseconds dropped) with the long time format.
std::string TimeToStr(const sys::LocalDateTime& time);
