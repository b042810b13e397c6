/*
 * Chooses the program's host by an environment variable, X11 when it is unset or empty; an unknown
 * name gives null and an error text.
 */
#include "HostFactory.h"

#include <cstdlib>
#include <string_view>

#include "headless/HeadlessHost.h"
#include "x11/X11Host.h"

namespace sys {

std::unique_ptr<Host> CreateHostFromEnvironment(std::string& error) {
  const char* v = std::getenv("CLASSIC_HOST");
  // A string_view must not be built from the null that getenv may return.
  const std::string_view name = v ? v : "";
  if (name == "headless") return std::make_unique<HeadlessHost>(HeadlessHost::Mode::Program);
  if (name.empty() || name == "x11") return CreateX11Host(error);
  error = "unknown host \"" + std::string(name) + "\" in CLASSIC_HOST (use x11 or headless)";
  return nullptr;
}

}  // namespace sys
