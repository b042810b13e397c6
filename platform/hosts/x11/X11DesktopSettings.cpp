/*
 * Turns the two published forms of the desktop's settings into DesktopSettings values and lays one
 * over the other. Each source is read on its own: the X resources through the parsers for Xft and
 * Xcursor entries, the XSETTINGS table through TableReader. A value that cannot be used leaves its
 * field unset and may leave a line of text for a warning. MergeSettings depends on those unset
 * marks (an empty optional, Unset, an empty string, a size of 0) to tell which source has a say.
 */
#include "X11DesktopSettings.h"

#include <algorithm>
#include <variant>

#include "X11Dpi.h"
#include "X11Resources.h"

namespace sys::x11 {

namespace {

using Switch = TextRendering::Switch;

// Reads the table's settings by name, noting those of the wrong type or out of range.
class TableReader {
 public:
  // Both arguments are held by reference and must outlive the reader. SettingsFromXSettings passes
  // the list of its own result, so notes land there directly.
  TableReader(const XSettings& table, std::vector<std::string>& unusable)
      : table_(table), unusable_(unusable) {}

  // The integer, or nothing when it is absent, the manager's "unset" (-1), or not an integer.
  std::optional<std::int32_t> Integer(const char* name) {
    const XSetting* s = table_.Find(name);
    if (!s) return std::nullopt;
    const auto* value = std::get_if<std::int32_t>(&s->value);
    if (!value) {
      unusable_.push_back(std::string(name) + " is no integer");
      return std::nullopt;
    }
    // Tested before any range, so -1 is never noted: a Net/DoubleClickTime of -1 passes silently,
    // while -2 is noted as not from 1 to 5000.
    if (*value == -1) return std::nullopt;
    return *value;
  }
  // An integer from `low` to `high`; `zeroUnsets`: 0 too means "unset".
  std::optional<int> Within(const char* name, int low, int high, bool zeroUnsets = false) {
    const std::optional<std::int32_t> value = Integer(name);
    // Zero has to be caught before the range test, or an unset cursor size of 0 would be noted as
    // below 1.
    if (!value || (zeroUnsets && *value == 0)) return std::nullopt;
    if (*value < low || *value > high) {
      unusable_.push_back(std::string(name) + " " + std::to_string(*value) + " is not from " +
                          std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return *value;
  }
  // The string, or nothing when it is absent, empty or not a string.
  std::optional<std::string> String(const char* name) {
    const XSetting* s = table_.Find(name);
    if (!s) return std::nullopt;
    const auto* value = std::get_if<std::string>(&s->value);
    if (!value) {
      unusable_.push_back(std::string(name) + " is no string");
      return std::nullopt;
    }
    if (value->empty()) return std::nullopt;
    return *value;
  }
  // A value such as 2 gives Unset with a note; an absent one or -1 gives Unset without.
  Switch OnOff(const char* name) {
    const std::optional<int> value = Within(name, 0, 1);
    if (!value) return Switch::Unset;
    return *value ? Switch::On : Switch::Off;
  }
  // For values of the right type whose content only the caller can judge.
  void Unusable(std::string line) { unusable_.push_back(std::move(line)); }

 private:
  const XSettings& table_;
  std::vector<std::string>& unusable_;
};

// A name from the desktop as a warning may show it.
std::string Quoted(std::string_view text) {
  // At most 64 bytes are shown, and each byte outside printable ASCII becomes a question mark, so
  // a two-byte UTF-8 letter shows as two.
  std::string out = "\"";
  for (const char c : text.substr(0, 64)) out += c >= 0x20 && c < 0x7F ? c : '?';
  return out + "\"";
}

}  // namespace

DesktopSettings SettingsFromResources(std::string_view resources) {
  DesktopSettings s;
  std::string unusable;
  s.dpi = ParseXftDpi(resources, &unusable);
  // ParseXftDpi gives rejected text only when no entry was usable, so `dpi` and `unusableDpi` are
  // never both set here.
  if (!unusable.empty()) s.unusableDpi = "Xft.dpi \"" + unusable + "\"";
  s.text = ParseXftTextRendering(resources);
  const CursorResources cursor = ParseXcursorResources(resources);
  s.cursorTheme = cursor.theme;
  s.cursorSize = cursor.size;
  return s;
}

DesktopSettings SettingsFromXSettings(const XSettings& table) {
  DesktopSettings s;
  TableReader read(table, s.unusable);
  // Read without Within, since the limits apply to whole dots per inch and a bad value is noted in
  // `unusableDpi`, not in `unusable`.
  if (const std::optional<std::int32_t> dpi = read.Integer("Xft/DPI")) {
    // In 1024ths, rounded to the nearest whole dot per inch.
    const long long whole = (static_cast<long long>(*dpi) + 512) / 1024;
    // 98304 gives (98304 + 512) / 1024 = 96, and 98816, which is 96.5, gives 97. The sum is made
    // in long long because adding 512 near the top of the 32-bit range would overflow.
    if (*dpi > 0 && whole >= kMinScreenDpi && whole <= kMaxScreenDpi) {
      s.dpi = static_cast<int>(whole);
    } else {
      s.unusableDpi = "Xft/DPI " + std::to_string(*dpi) + " (in 1024ths)";
    }
  }
  s.text.antialias = read.OnOff("Xft/Antialias");
  s.text.hinting = read.OnOff("Xft/Hinting");
  if (const auto style = read.String("Xft/HintStyle")) {
    if (const auto parsed = ParseXftHintStyle(*style)) {
      s.text.hintStyle = *parsed;
    } else {
      read.Unusable("Xft/HintStyle " + Quoted(*style) +
                    " is none of hintnone, hintslight, hintmedium, hintfull");
    }
  }
  if (const auto rgba = read.String("Xft/RGBA")) {
    if (const auto parsed = ParseXftRgba(*rgba)) {
      s.text.rgba = *parsed;
    } else {
      read.Unusable("Xft/RGBA " + Quoted(*rgba) + " is none of none, rgb, bgr, vrgb, vbgr");
    }
  }
  // A time of 0 is noted as out of range, but a distance of 0 is a valid setting.
  s.doubleClickMs = read.Within("Net/DoubleClickTime", 1, kMaxDoubleClickMs);
  s.doubleClickDistance = read.Within("Net/DoubleClickDistance", 0, kMaxDoubleClickDistance);
  // A line break in the name would end that resource line and let the rest be read as another
  // resource.
  if (const auto theme = read.String("Gtk/CursorThemeName")) {
    // The name is handed on as a resource line.
    if (std::all_of(theme->begin(), theme->end(), [](char c) { return c >= 0x20 && c != 0x7F; })) {
      s.cursorTheme = *theme;
    } else {
      read.Unusable("Gtk/CursorThemeName " + Quoted(*theme) + " holds control characters");
    }
  }
  // Absent, unset and out of range all become 0, which MergeSettings takes as no size asked for.
  s.cursorSize = read.Within("Gtk/CursorThemeSize", 1, kMaxCursorSize, true).value_or(0);
  return s;
}

DesktopSettings MergeSettings(const DesktopSettings& under, const DesktopSettings& over) {
  DesktopSettings s = under;
  // A usable value from `over` makes any complaint about the one in `under` pointless. An unusable
  // one leaves the `dpi` of `under` in force, so a merged result can hold both a value and a
  // complaint.
  if (over.dpi) {
    s.dpi = over.dpi;
    s.unusableDpi.clear();
  } else if (!over.unusableDpi.empty()) {
    s.unusableDpi = over.unusableDpi + (s.unusableDpi.empty() ? "" : ", " + s.unusableDpi);
  }
  // Only the unset mark is passed over: Off in `over` does replace On in `under`.
  const auto pick = [](auto& field, const auto& value, const auto& unset) {
    if (value != unset) field = value;
  };
  pick(s.text.antialias, over.text.antialias, Switch::Unset);
  pick(s.text.hinting, over.text.hinting, Switch::Unset);
  pick(s.text.hintStyle, over.text.hintStyle, TextRendering::HintStyle::Unset);
  pick(s.text.rgba, over.text.rgba, TextRendering::Subpixel::Unset);
  if (over.doubleClickMs) s.doubleClickMs = over.doubleClickMs;
  // This tests whether a distance is present, not its value, so 0 replaces a larger one.
  if (over.doubleClickDistance) s.doubleClickDistance = over.doubleClickDistance;
  if (!over.cursorTheme.empty()) s.cursorTheme = over.cursorTheme;
  if (over.cursorSize) s.cursorSize = over.cursorSize;
  // Notes from both sources are kept, those of `under` first, even where the other source supplied
  // a usable value.
  s.unusable.insert(s.unusable.end(), over.unusable.begin(), over.unusable.end());
  return s;
}

DoubleClickSettings DoubleClickOf(const DesktopSettings& settings) {
  DoubleClickSettings d;
  if (settings.doubleClickMs) d.timeMs = *settings.doubleClickMs;
  if (settings.doubleClickDistance) d.distance = *settings.doubleClickDistance;
  return d;
}

}  // namespace sys::x11
