#pragma once
// The desktop's settings the X11 host follows, from the two places desktops publish them: the X
// resources (RESOURCE_MANAGER on the root) and the table of an XSETTINGS manager. Where both give
// a usable value, the manager's counts, as it does for GTK programs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host.h"
#include "TextRendering.h"
#include "X11XSettings.h"

namespace sys::x11 {

// The double-click time a desktop may set, in milliseconds, and the distance, in pixels; the
// classic system takes no longer time either.
constexpr int kMaxDoubleClickMs = 5000;
constexpr int kMaxDoubleClickDistance = 256;

struct DesktopSettings {
  std::optional<int> dpi;  // whole dots per inch, kMinScreenDpi to kMaxScreenDpi
  // The dots per inch given that could not be used, as the setting and its value ("Xft.dpi
  // \"abc\"", "Xft/DPI 40960000"); empty when none was given or it was used.
  std::string unusableDpi;
  TextRendering text;  // Unset: not given
  std::optional<int> doubleClickMs;
  std::optional<int> doubleClickDistance;
  std::string cursorTheme;  // empty: none named
  int cursorSize = 0;       // 0: none asked for
  // Other values given that cannot be used, a line each for a warning.
  std::vector<std::string> unusable;
};

// Xft.dpi, the Xft text settings, Xcursor.theme and Xcursor.size.
DesktopSettings SettingsFromResources(std::string_view resources);
// Xft/DPI (in 1024ths of a dot per inch), Xft/Antialias, Xft/Hinting, Xft/HintStyle, Xft/RGBA,
// Net/DoubleClickTime, Net/DoubleClickDistance, Gtk/CursorThemeName and Gtk/CursorThemeSize.
// An integer of -1 (and a size of 0, an empty name) is the manager's way to leave one unset.
DesktopSettings SettingsFromXSettings(const XSettings& table);
// Each value of `over` where it has one, else that of `under`.
DesktopSettings MergeSettings(const DesktopSettings& under, const DesktopSettings& over);
// The double-click settings to use: the classic ones where the desktop sets none.
DoubleClickSettings DoubleClickOf(const DesktopSettings& settings);

}  // namespace sys::x11
