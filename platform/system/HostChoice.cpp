/*
 * Picks the kind of host from environment variables, an empty one counting as unset. A set
 * CLASSIC_HOST decides alone: a name it does not know gives Unknown, and no fallback is offered.
 */
#include "HostChoice.h"

#include <cstdlib>
#include <string_view>

namespace sys {
namespace {

bool IsSet(const char* v) {
  return v && *v;
}

}  // namespace

HostEnvironment ReadHostEnvironment() {
  // These pointers belong to the environment; changing it later may invalidate them.
  return {std::getenv("CLASSIC_HOST"), std::getenv("WAYLAND_DISPLAY"),
          std::getenv("WAYLAND_SOCKET"), std::getenv("DISPLAY")};
}

HostChoice ChooseHost(const HostEnvironment& env) {
  if (IsSet(env.classicHost)) {
    const std::string_view name = env.classicHost;
    if (name == "wayland") return {HostKind::Wayland, false};
    if (name == "x11") return {HostKind::X11, false};
    if (name == "headless") return {HostKind::Headless, false};
    return {HostKind::Unknown, false};
  }
  if (IsSet(env.waylandDisplay) || IsSet(env.waylandSocket))
    return {HostKind::Wayland, IsSet(env.display)};
  return {HostKind::X11, false};
}

}  // namespace sys
