#include "X11Dpi.h"

#include "Host.h"
#include "X11Resources.h"

namespace sys::x11 {

namespace {

// A decimal number such as "96" or "120.5", rounded to the nearest whole number (halves up).
// Read by hand: it keeps floating-point parsing, and the maths library with it, out of the program.
std::optional<int> ParseRoundedDecimal(std::string_view text) {
  std::size_t i = 0;
  long whole = 0;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i++] - '0');
    digits = true;
    if (whole > 100000) return std::nullopt;
  }
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      roundUp = text[i] >= '5';
      digits = true;
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  if (!digits || i != text.size()) return std::nullopt;
  return static_cast<int>(whole + (roundUp ? 1 : 0));
}

}  // namespace

std::optional<int> ParseXftDpi(std::string_view resources, std::string* unusable) {
  std::optional<int> dpi;
  std::string rejected;
  ForEachResource(resources, "Xft.dpi", [&](std::string_view text) {
    if (const std::optional<int> value = ParseRoundedDecimal(text);
        value && *value >= kMinScreenDpi && *value <= kMaxScreenDpi) {
      dpi = *value;
    } else {
      rejected = text;
    }
  });
  if (unusable) *unusable = dpi ? std::string() : rejected;
  return dpi;
}

}  // namespace sys::x11
