#pragma once
// The settings table an XSETTINGS manager publishes: the bytes of the _XSETTINGS_SETTINGS
// property on the window that owns the screen's _XSETTINGS_S<n> selection. The table is written
// in the manager's byte order, which its first byte names; each setting is a name, the serial of
// its last change and an integer, a string or a colour.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sys::x11 {

struct XSettingColor {
  std::uint16_t red = 0, green = 0, blue = 0, alpha = 0;

  friend bool operator==(const XSettingColor&, const XSettingColor&) = default;
};

struct XSetting {
  using Value = std::variant<std::int32_t, std::string, XSettingColor>;
  std::string name;
  std::uint32_t lastChange = 0;  // the table's serial when the manager last changed it
  Value value;

  friend bool operator==(const XSetting&, const XSetting&) = default;
};

struct XSettings {
  std::uint32_t serial = 0;
  std::vector<XSetting> settings;  // in the table's order

  // The setting of that name (the last, should the table name it twice), or null.
  const XSetting* Find(std::string_view name) const;
};

// Reads a table. A table that runs past its bytes (a length, a count or padding beyond the end),
// or has an unknown byte order or type, is refused whole: nothing, with the reason in `error`.
// Bytes after the last setting are ignored. What it keeps is never more than the bytes given.
std::optional<XSettings> ParseXSettings(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace sys::x11
