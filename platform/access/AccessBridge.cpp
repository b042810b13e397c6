/*
 * Holds the process's one Bridge behind a function-local pointer: StartBridge fills it when the
 * environment and the window system allow, and StopBridge empties it, after which StartBridge may
 * fill it again.
 */
#include "AccessBridge.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Bridge.h"
#include "WindowSystem.h"

namespace atspi {
namespace {

std::unique_ptr<Bridge>& TheBridge() {
  static std::unique_ptr<Bridge> bridge;
  return bridge;
}

bool SwitchedOff() {
  const char* setting = std::getenv("CLASSIC_ACCESSIBILITY");
  // Just "0" switches it off; unset, empty or "false" leaves it on.
  return setting && std::string_view(setting) == "0";
}

}  // namespace

bool SessionBusPresent() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A set address counts without a test that anything listens there.
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void StartBridge(const char* version) {
  if (TheBridge() || SwitchedOff() || !SessionBusPresent() || !sys::WindowSystem::IsInitialized())
    return;
  TheBridge() = std::make_unique<Bridge>(TreeServer::Application{{}, "ClassicDesk", version});
}

void StopBridge() {
  TheBridge().reset();
}

}  // namespace atspi
