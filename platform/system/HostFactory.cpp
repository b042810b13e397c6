#include "HostFactory.h"

#include <cstdlib>
#include <string_view>

#include "HeadlessHost.h"
#include "X11Host.h"

namespace sys {

std::unique_ptr<Host> CreateHostFromEnvironment(std::string& error) {
  const char* v = std::getenv("CLASSIC_HOST");
  const std::string_view name = v ? v : "";
  if (name == "headless") {
    auto host = std::make_unique<HeadlessHost>(HeadlessHost::Mode::Program);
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
  if (name.empty() || name == "x11") return CreateX11Host(error);
  error = "unknown host \"" + std::string(name) + "\" in CLASSIC_HOST (use x11 or headless)";
  return nullptr;
}

}  // namespace sys
