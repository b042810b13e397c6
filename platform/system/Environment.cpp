/*
 * Answers questions about the program's surroundings from the executable's path, environment
 * variables and the host. A variable with an unusable value is warned of once in a run and then
 * passed over for the default.
 */
#include "Environment.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "ExecutablePath.h"
#include "Warnings.h"
#include "WindowSystem.h"

namespace sys {

std::string GetModuleFileNameA() {
  return ExecutablePath();
}

int GetStartupShowCommand() {
  const char* v = std::getenv("CLASSIC_SHOW");
  if (!v) return SW_SHOWNORMAL;
  // The match is exact, case included: "Normal" is warned of and shows normally.
  const std::string_view s(v);
  if (s == "normal") return SW_SHOWNORMAL;
  if (s == "maximized") return SW_SHOWMAXIMIZED;
  if (s == "minimized") return SW_SHOWMINIMIZED;
  if (s == "minnoactive") return SW_SHOWMINNOACTIVE;
  static bool warned = false;
  if (!std::exchange(warned, true))
    PrintWarning("CLASSIC_SHOW \"" + std::string(s) +
                 "\" is none of normal, maximized, minimized, minnoactive; showing normally");
  return SW_SHOWNORMAL;
}

int GetScreenDpi() {
  if (const char* v = std::getenv("CLASSIC_DPI")) {
    char* end = nullptr;
    errno = 0;
    const long dpi = std::strtol(v, &end, 10);
    // Refuses text without a number, trailing characters ("96x"), a value too large for long
    // (errno is set, hence cleared above) and one out of range.
    if (end != v && *end == 0 && errno == 0 && dpi >= kMinScreenDpi && dpi <= kMaxScreenDpi)
      return static_cast<int>(dpi);
    static bool warned = false;
    if (!std::exchange(warned, true))
      PrintWarning("CLASSIC_DPI \"" + std::string(v) + "\" is no number of dots per inch from " +
                   std::to_string(kMinScreenDpi) + " to " + std::to_string(kMaxScreenDpi) +
                   "; using the desktop's");
  }
  // Before the window system runs there is no host to ask, and Get() would abort, so 96 stands in.
  if (WindowSystem::IsInitialized()) return WindowSystem::Get().TheHost().ScreenDpi();
  return 96;
}

}  // namespace sys
