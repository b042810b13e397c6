#include "X11LocaleName.h"

#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace sys::x11 {

namespace {

// A locale's name is a short run of printable ASCII; anything else names none.
constexpr std::size_t kMaxNameLength = 255;

bool IsPlausibleName(std::string_view name) {
  return name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace

std::string CtypeLocaleName() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  // The C library calls the POSIX locale C.
  if (name.empty() || name == "C" || name == "POSIX" || !IsPlausibleName(name)) return "C";
  const std::string named(name);
  // Only an installed locale is taken, as setlocale takes it; opening it is how to know.
  locale_t locale = newlocale(LC_CTYPE_MASK, named.c_str(), static_cast<locale_t>(0));
  if (!locale) return "C";
  freelocale(locale);
  return named;
}

}  // namespace sys::x11
