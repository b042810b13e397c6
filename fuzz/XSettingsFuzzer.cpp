// The XSETTINGS table reader on any bytes, as a manager's property may hold them: a table or a
// reason, never a read outside the bytes nor more kept than they hold. A table read is written
// again in its byte order and must read back the same, and the host's reading of the settings it
// uses must take any values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "X11DesktopSettings.h"
#include "X11XSettings.h"
#include "XSettingsTable.h"

namespace {

x11test::XSettingsTable Written(const sys::x11::XSettings& table, bool msbFirst) {
  x11test::XSettingsTable out(msbFirst, table.serial);
  for (const sys::x11::XSetting& s : table.settings) {
    if (const auto* i = std::get_if<std::int32_t>(&s.value)) {
      out.Integer(s.name, *i, s.lastChange);
    } else if (const auto* text = std::get_if<std::string>(&s.value)) {
      out.String(s.name, *text, s.lastChange);
    } else {
      const auto& c = std::get<sys::x11::XSettingColor>(s.value);
      out.Color(s.name, c.red, c.green, c.blue, c.alpha, s.lastChange);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto table = sys::x11::ParseXSettings(std::span(data, size), error);
  if (!table) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!error.empty()) std::abort();
  std::size_t kept = 0;
  for (const sys::x11::XSetting& s : table->settings) {
    kept += s.name.size() + 12;
    if (const auto* text = std::get_if<std::string>(&s.value)) kept += text->size();
  }
  if (kept + 12 > size) std::abort();

  const bool msbFirst = data[0] == 1;
  const std::vector<std::uint8_t> again = Written(*table, msbFirst).Bytes();
  const auto reread = sys::x11::ParseXSettings(again, error);
  if (!reread || reread->serial != table->serial || reread->settings != table->settings)
    std::abort();

  const sys::x11::DesktopSettings settings = sys::x11::SettingsFromXSettings(*table);
  if (settings.dpi && (*settings.dpi < sys::kMinScreenDpi || *settings.dpi > sys::kMaxScreenDpi))
    std::abort();
  const sys::DoubleClickSettings dbl = sys::x11::DoubleClickOf(settings);
  if (dbl.timeMs < 1 || dbl.timeMs > sys::x11::kMaxDoubleClickMs || dbl.distance < 0) std::abort();
  return 0;
}
