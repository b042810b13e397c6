#include "Environment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "WindowSystem.h"

namespace sys {

std::string GetModuleFileNameA() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

int GetStartupShowCommand() {
  const char* v = std::getenv("CLASSIC_SHOW");
  if (!v) return SW_SHOWNORMAL;
  const std::string_view s(v);
  if (s == "maximized") return SW_SHOWMAXIMIZED;
  if (s == "minimized") return SW_SHOWMINIMIZED;
  if (s == "minnoactive") return SW_SHOWMINNOACTIVE;
  return SW_SHOWNORMAL;
}

int GetScreenDpi() {
  if (const char* v = std::getenv("CLASSIC_DPI")) {
    char* end = nullptr;
    const long dpi = std::strtol(v, &end, 10);
    if (end != v && *end == 0 && dpi >= 24 && dpi <= 960) return static_cast<int>(dpi);
  }
  if (WindowSystem::IsInitialized()) return WindowSystem::Get().TheHost().ScreenDpi();
  return 96;
}

}  // namespace sys
