#pragma once
// Chooses the host once at start-up, as other toolkits do (HostChoice.h): CLASSIC_HOST=wayland,
// x11 or headless (whose clock starts at CLASSIC_LOCAL_TIME when that is set), else the session's
// desktop. A Wayland compositor that cannot be reached gives way to DISPLAY's X server, if any.
#include <memory>
#include <string>

#include "Host.h"

namespace sys {

std::unique_ptr<Host> CreateHostFromEnvironment(std::string& error);

}  // namespace sys
