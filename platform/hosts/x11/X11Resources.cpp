/*
 * Settings are read from resource text by scanning all of it once for each name, with no parsed
 * table kept between scans. The scanner passes trimmed values to small callbacks, which turn words
 * into enum values through lookup tables and store only what they could read. A bad later line
 * therefore leaves an earlier good one in force, and a name with no usable line keeps its field's
 * default.
 */
#include "X11Resources.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace sys::x11 {

namespace {

// The result is a view into the same text, so it lives only as long as that text does.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 0x7F have where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A boolean as the X resource manager spells them.
std::optional<bool> ParseSwitch(std::string_view text) {
  const std::string v = Lower(text);
  if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
  if (v == "0" || v == "false" || v == "off" || v == "no") return false;
  return std::nullopt;
}

// Only the text is lowered, so the table's names must be written in lower case to be found.
template <typename T, std::size_t N>
std::optional<T> Lookup(std::string_view text, const std::pair<const char*, T> (&names)[N]) {
  const std::string v = Lower(text);
  for (const auto& [name, value] : names)
    if (v == name) return value;
  return std::nullopt;
}

}  // namespace

void ForEachResource(std::string_view resources, std::string_view name,
                     const std::function<void(std::string_view)>& use) {
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = Trim(resources.substr(0, end));
    // Advanced before the continue below, or a line that doesn't match would be read forever. The
    // npos case is apart because npos + 1 wraps to 0 and would start the text again.
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    // Names must match exactly, case included, and wildcard entries aren't expanded. Only the
    // first colon splits, so a value may hold more of them.
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != name) continue;
    use(Trim(line.substr(colon + 1)));
  }
}

std::optional<TextRendering::HintStyle> ParseXftHintStyle(std::string_view value) {
  using HintStyle = TextRendering::HintStyle;
  static constexpr std::pair<const char*, HintStyle> kHintStyles[] = {
      {"hintnone", HintStyle::None},
      {"hintslight", HintStyle::Slight},
      {"hintmedium", HintStyle::Medium},
      {"hintfull", HintStyle::Full},
  };
  return Lookup(value, kHintStyles);
}

std::optional<TextRendering::Subpixel> ParseXftRgba(std::string_view value) {
  using Subpixel = TextRendering::Subpixel;
  static constexpr std::pair<const char*, Subpixel> kStripes[] = {
      {"unknown", Subpixel::Unset}, {"none", Subpixel::None}, {"rgb", Subpixel::Rgb},
      {"bgr", Subpixel::Bgr},       {"vrgb", Subpixel::Vrgb}, {"vbgr", Subpixel::Vbgr},
  };
  return Lookup(value, kStripes);
}

TextRendering ParseXftTextRendering(std::string_view resources) {
  using Switch = TextRendering::Switch;
  TextRendering settings;
  const auto readSwitch = [&](std::string_view name, Switch& field) {
    ForEachResource(resources, name, [&](std::string_view value) {
      if (const std::optional<bool> on = ParseSwitch(value)) field = *on ? Switch::On : Switch::Off;
    });
  };
  readSwitch("Xft.antialias", settings.antialias);
  readSwitch("Xft.hinting", settings.hinting);
  ForEachResource(resources, "Xft.hintstyle", [&](std::string_view value) {
    if (const auto style = ParseXftHintStyle(value)) settings.hintStyle = *style;
  });
  // "unknown" is a value like the others: after an "rgb" line it sets the order back to Unset,
  // while a misspelt word leaves Rgb.
  ForEachResource(resources, "Xft.rgba", [&](std::string_view value) {
    if (const auto order = ParseXftRgba(value)) settings.rgba = *order;
  });
  return settings;
}

CursorResources ParseXcursorResources(std::string_view resources) {
  CursorResources cursor;
  ForEachResource(resources, "Xcursor.theme", [&](std::string_view value) {
    if (!value.empty()) cursor.theme = value;
  });
  ForEachResource(resources, "Xcursor.size", [&](std::string_view value) {
    int size = 0;
    for (const char c : value) {
      // Testing the size before the next digit is added keeps it from overflowing: "99999" reaches
      // 999 and stops at the fourth digit. "600" ends the loop as 600 and is turned down by the
      // range check below, as is the 0 left by "24px" or an empty value.
      if (c < '0' || c > '9' || size > kMaxCursorSize) {
        size = 0;
        break;
      }
      size = size * 10 + (c - '0');
    }
    if (size >= 1 && size <= kMaxCursorSize) cursor.size = size;
  });
  return cursor;
}

}  // namespace sys::x11
