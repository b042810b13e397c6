/*
 * Builds a time template and its companion values from the thread's locale, and renders hours,
 * minutes and seconds with such a template. GetFormatSettings overwrites the four globals below;
 * until it runs, their initial values apply. FormatTime takes its template from the caller but
 * reads the separator and the designators from the globals at each call, so a rebuild shows in the
 * next rendering. Rendering works on decoded characters and returns UTF-8, so lengths are counted
 * in characters and no cut falls inside one.
 */
#include "SysUtils.h"

#include <vector>

#include "CaseFold.h"
#include "Exceptions.h"
#include "Locale.h"
#include "TextUtf8.h"

std::string LongTimeFormat = "h:mm:ss AMPM";
std::optional<char32_t> TimeSeparator = U':';
std::string TimeAMString = "am";
std::string TimePMString = "pm";

namespace {

// The item when the locale gives it and it fits room for `maxChars` characters and a
// terminator. UTF-8 spends one to four bytes on a character, so the room is counted in
// characters: a separator of two characters does not fit room for one, however it is encoded.
std::optional<std::string> LocaleText(sys::LCID locale, sys::LCTYPE type, size_t maxChars) {
  // The call without a buffer asks for the size, terminator included: an empty item gives 1, while
  // 0 or less means there is no item.
  const int needed = sys::GetLocaleInfoA(locale, type, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::vector<char> buffer(static_cast<size_t>(needed));
  // The length below comes from the first answer, so a second answer of another size is not used.
  if (sys::GetLocaleInfoA(locale, type, buffer.data(), needed) != needed) return std::nullopt;
  std::string text(buffer.data(), static_cast<size_t>(needed) - 1);
  if (sys::DecodeUtf8(text).size() > maxChars) return std::nullopt;
  return text;
}

// A decimal integer item; text that is no integer, and an item not given, count as 0.
int LocaleNumber(sys::LCID locale, sys::LCTYPE type) {
  const std::optional<std::string> text = LocaleText(locale, type, 255);
  if (!text) return 0;
  const bool hasSign = !text->empty() && ((*text)[0] == '-' || (*text)[0] == '+');
  const bool negative = hasSign && (*text)[0] == '-';
  size_t i = hasSign ? 1 : 0;
  // Reached with i at the end by an empty text and by a lone sign.
  if (i == text->size()) return 0;
  long long value = 0;
  for (; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the long long never grows far enough to overflow. 2147483648
    // counts as 0, with or without a minus.
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

// An hour, minute or second: 0 to 59.
void AppendNumber(std::u32string& out, int value, bool twoDigits) {
  if (twoDigits || value >= 10) out += static_cast<char32_t>(U'0' + value / 10);
  out += static_cast<char32_t>(U'0' + value % 10);
}

bool MatchesAmPm(const std::u32string& text, size_t at) {
  static constexpr char32_t kAmPm[] = U"ampm";
  // Lets callers pass any position up to the end; the last three characters can never start a
  // match.
  if (at + 4 > text.size()) return false;
  for (size_t i = 0; i < 4; ++i)
    if (sys::FoldCase(text[at + i]) != kAmPm[i]) return false;
  return true;
}

bool HoldsAmPm(const std::u32string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (MatchesAmPm(text, i)) return true;
  return false;
}

constexpr size_t kMaxOutput = 256;

}  // namespace

void GetFormatSettings(bool rebuild) {
  // Has to come before the locale is read, or the items would still be those of the old one.
  if (rebuild) sys::SetThreadLocale(sys::LOCALE_USER_DEFAULT);
  const sys::LCID locale = sys::GetThreadLocale();

  const std::optional<std::string> separator = LocaleText(locale, sys::LOCALE_STIME, 1);
  // A separator of two or more characters also arrives here as nullopt and is replaced by ':'.
  if (!separator) {
    TimeSeparator = U':';
  } else if (separator->empty()) {
    TimeSeparator = std::nullopt;
  } else {
    TimeSeparator = sys::DecodeUtf8(*separator).front();
  }
  TimeAMString = LocaleText(locale, sys::LOCALE_S1159, 255).value_or("am");
  TimePMString = LocaleText(locale, sys::LOCALE_S2359, 255).value_or("pm");

  // Items that are not given count as 0, which selects no leading zero, the 12-hour clock and the
  // marker last: "h:mm:ss AMPM".
  const bool leadingZero = LocaleNumber(locale, sys::LOCALE_ITLZERO) != 0;
  const bool twelveHour = LocaleNumber(locale, sys::LOCALE_ITIME) == 0;
  const bool markerFirst = LocaleNumber(locale, sys::LOCALE_ITIMEMARKPOSN) != 0;
  std::string prefix, postfix;
  if (twelveHour) {
    if (markerFirst)
      prefix = "AMPM ";
    else
      postfix = " AMPM";
  }
  LongTimeFormat = prefix + (leadingZero ? "hh" : "h") + ":mm:ss" + postfix;
}

std::string FormatTime(std::string_view format, int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw EConvertError("Invalid time " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second));
  const std::u32string text = sys::DecodeUtf8(format);
  // Settled before rendering starts, because the hour usually stands ahead of the marker that
  // changes it.
  const bool twelveHour = HoldsAmPm(text);
  std::u32string out;
  // Room for the usual pictures, whose items give at most two digits a letter.
  out.reserve(2 * text.size());
  size_t i = 0;
  while (i < text.size() && out.size() < kMaxOutput) {
    // Tested ahead of the single letters, or the two m's of the marker would each show the minute.
    if (MatchesAmPm(text, i)) {
      out += sys::DecodeUtf8(hour < 12 ? TimeAMString : TimePMString);
      i += 4;
      continue;
    }
    const char32_t c = text[i];
    const char32_t letter = sys::FoldCase(c);
    size_t run = 1;
    while (i + run < text.size() && sys::FoldCase(text[i + run]) == letter) ++run;
    if (letter == U'h') {
      // On the 12-hour clock 0 and 12 both show 12, and 13 shows 1.
      const int shown = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
      AppendNumber(out, shown, run >= 2);
    } else if (letter == U'm') {
      AppendNumber(out, minute, run >= 2);
    } else if (letter == U's') {
      AppendNumber(out, second, run >= 2);
    } else {
      // Other characters go one at a time, so "::" gives two separators, while a run such as "hhh"
      // gives one hour.
      run = 1;
      if (c != U':')
        out += c;
      else if (TimeSeparator)
        out += *TimeSeparator;
    }
    i += run;
  }
  // The loop tests the length only before each item, so the last one, a long designator for
  // instance, can pass the limit.
  if (out.size() > kMaxOutput) out.resize(kMaxOutput);
  return sys::EncodeUtf8(out);
}

std::string FormatLongTime(int hour, int minute, int second) {
  return FormatTime(LongTimeFormat, hour, minute, second);
}

std::string TimeToStr(const sys::LocalDateTime& time) {
  return FormatLongTime(time.hour, time.minute, time.second);
}
