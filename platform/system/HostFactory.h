#pragma once
// Chooses the host once at start-up, as other toolkits do: CLASSIC_HOST=x11 (the default) or
// CLASSIC_HOST=headless, whose clock starts at CLASSIC_LOCAL_TIME when that is set.
#include <memory>
#include <string>

#include "Host.h"

namespace sys {

std::unique_ptr<Host> CreateHostFromEnvironment(std::string& error);

}  // namespace sys
