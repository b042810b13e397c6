#include "X11Dpi.h"

#include <charconv>
#include <cmath>

namespace sys::x11 {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int> ParseXftDpi(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi";
  std::optional<int> dpi;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = Trim(resources.substr(0, end));
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kKey) continue;
    const std::string_view text = Trim(line.substr(colon + 1));
    double value = 0;
    // from_chars reads the C locale's number whatever the program's locale is.
    const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || rest != text.data() + text.size()) continue;
    if (value >= 24 && value <= 1200) dpi = static_cast<int>(std::lround(value));
  }
  return dpi;
}

}  // namespace sys::x11
