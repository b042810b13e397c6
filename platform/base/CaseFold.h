#pragma once
// Letter case for the scripts the windows use: Latin and Cyrillic (with Ё and the other letters of
// U+0400..U+040F). Comparisons that ignore case fold both sides to lower case.
#include <string>
#include <string_view>

namespace sys {

constexpr char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 32;
  return c;
}

// Whether `text` begins with `prefix`, ignoring letter case; both are code points.
inline bool StartsWithNoCase(std::u32string_view text, std::u32string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
  return true;
}

// Whether two names are the same but for the case of ASCII letters (resource names).
constexpr bool SameAsciiNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace sys
