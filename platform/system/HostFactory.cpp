/*
 * Creates the host the environment asks for, or returns null with the reason in `error`.
 * ChooseHost makes the decision; the code here carries it out, applies the clock and run time
 * settings to a headless host, and tries X11 after a failed Wayland connection when the choice
 * allows it.
 */
#include "HostFactory.h"

#include <cstdlib>

#include "HeadlessHost.h"
#include "HostChoice.h"
#include "Warnings.h"
#include "WaylandHost.h"
#include "X11Host.h"

namespace sys {

std::unique_ptr<Host> CreateHostFromEnvironment(std::string& error) {
  const HostEnvironment env = ReadHostEnvironment();
  const HostChoice choice = ChooseHost(env);
  if (choice.kind == HostKind::Headless) {
    auto host = std::make_unique<HeadlessHost>(HeadlessHost::Mode::Program);
    // Only an absent variable is skipped; an empty one still goes to the parser.
    if (const char* start = std::getenv("CLASSIC_LOCAL_TIME")) {
      const std::optional<LocalDateTime> time = HeadlessHost::ParseLocalTime(start);
      if (!time) {
        error = "bad local time \"" + std::string(start) +
                "\" in CLASSIC_LOCAL_TIME (write it as YYYY-MM-DD HH:MM:SS)";
        return nullptr;
      }
      host->SetLocalTime(*time);
    }
    if (const char* run = std::getenv("CLASSIC_RUN_MS")) {
      const std::optional<std::int64_t> ms = HeadlessHost::ParseRunMs(run);
      if (!ms) {
        error = "bad run time \"" + std::string(run) +
                "\" in CLASSIC_RUN_MS (write it as milliseconds from 0 to " +
                std::to_string(HeadlessHost::kMaxRunMs) + ")";
        return nullptr;
      }
      host->RunFor(*ms);
    }
    return host;
  }
  if (choice.kind == HostKind::Wayland) {
    std::unique_ptr<Host> host = CreateWaylandHost(error);
    if (host || !choice.fallBackToX11) return host;
    // Fallback is offered only when DISPLAY is set, so env.display is not null here.
    PrintWarning(error + "; using the X11 display \"" + std::string(env.display) + "\"");
    // The Wayland failure has been reported, and must not linger if X11 succeeds.
    error.clear();
    return CreateX11Host(error);
  }
  if (choice.kind == HostKind::X11) {
    std::unique_ptr<Host> host = CreateX11Host(error);
    // Neither desktop: the error names both variables a user may set.
    if (!host && !(env.display && *env.display)) error += " (nor is WAYLAND_DISPLAY)";
    return host;
  }
  // Unknown arises only from a set CLASSIC_HOST, so the pointer can be quoted.
  error = "unknown host \"" + std::string(env.classicHost) +
          "\" in CLASSIC_HOST (use wayland, x11 or headless)";
  return nullptr;
}

}  // namespace sys
