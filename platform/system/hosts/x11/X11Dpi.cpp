/*
 * Scans resource text line by line for the font resolution. A line is cut at its first colon, key
 * and value are trimmed, and the value is read into a whole number. The last usable entry wins,
 * since a later one that is malformed or out of range leaves the earlier result standing.
 */
#include "X11Dpi.h"

#include "../Host.h"

namespace sys::x11 {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number such as "96" or "120.5", rounded to the nearest whole number (halves up).
// Read by hand: it keeps floating-point parsing, and the maths library with it, out of the program.
std::optional<int> ParseRoundedDecimal(std::string_view text) {
  std::size_t i = 0;
  long whole = 0;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i++] - '0');
    digits = true;
    // Gives up long before the sum could overflow, however many digits follow.
    if (whole > 100000) return std::nullopt;
  }
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // The first decimal alone decides: "120.5" gives 121, "96.49" gives 96.
      roundUp = text[i] >= '5';
      digits = true;
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  // Refuses an empty text, a lone "." and anything left over, as in "96dpi".
  if (!digits || i != text.size()) return std::nullopt;
  return static_cast<int>(whole + (roundUp ? 1 : 0));
}

}  // namespace

std::optional<int> ParseXftDpi(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi";
  std::optional<int> dpi;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = Trim(resources.substr(0, end));
    // A last line without a newline leaves nothing to scan, which ends the loop.
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kKey) continue;
    const std::string_view text = Trim(line.substr(colon + 1));
    if (const std::optional<int> value = ParseRoundedDecimal(text);
        value && *value >= kMinScreenDpi && *value <= kMaxScreenDpi)
      dpi = *value;
  }
  return dpi;
}

}  // namespace sys::x11
