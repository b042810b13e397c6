// The expansion of a locale's time pictures and the time items derived from them, on any data:
// the input is T_FMT, T_FMT_AMPM, AM_STR and PM_STR separated by NUL bytes (missing ones empty).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LocalePosix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  sys::PosixTimeData time;
  for (std::string* field : {&time.timeFormat, &time.timeFormatAmPm, &time.am, &time.pm}) {
    const std::size_t end = rest.find('\0');
    *field = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  sys::ExpandTimeFormat(time.timeFormat, time);
  sys::ExpandTimeFormat(time.timeFormatAmPm, time);
  sys::DeriveTimeItems(time);
  return 0;
}
