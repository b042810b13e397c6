#include "BusConnection.h"

#include <time.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace atspi {
namespace {

// At most this many messages are handled after one wait, so that a flood from the bus cannot
// keep the windows from their turn; the rest are handled after the next one, which does not
// sleep while sd-bus holds messages read.
constexpr int kMessagesPerWait = 64;

std::uint64_t MonotonicUsec() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

}  // namespace

BusConnection::BusConnection(const SdBusLibrary& lib, sd_bus* bus) : lib_(lib), bus_(bus) {
  sys::WatchDescriptor(*this);
}

BusConnection::~BusConnection() {
  sys::StopWatching(*this);
  lib_.close(bus_);
  lib_.unref(bus_);
}

std::unique_ptr<BusConnection> BusConnection::OpenSession(const SdBusLibrary& lib,
                                                          std::string& error) {
  sd_bus* bus = nullptr;
  const int r = lib.open_user(&bus);
  if (r < 0) {
    error = std::strerror(-r);
    return nullptr;
  }
  return std::unique_ptr<BusConnection>(new BusConnection(lib, bus));
}

std::unique_ptr<BusConnection> BusConnection::OpenAddress(const SdBusLibrary& lib,
                                                          const std::string& address,
                                                          std::string& error) {
  sd_bus* bus = nullptr;
  int r = lib.bus_new(&bus);
  if (r >= 0) r = lib.set_address(bus, address.c_str());
  if (r >= 0) r = lib.set_bus_client(bus, 1);
  if (r >= 0) r = lib.start(bus);
  if (r < 0) {
    error = std::strerror(-r);
    if (bus) lib.unref(bus);
    return nullptr;
  }
  return std::unique_ptr<BusConnection>(new BusConnection(lib, bus));
}

int BusConnection::WatchedDescriptor(short& events, int& timeoutMs) {
  // A handler that runs a nested loop leaves the connection to the outer round.
  if (handling_ || lost_) return -1;
  const int want = lib_.get_events(bus_);
  events = want > 0 ? static_cast<short>(want) : POLLIN;
  std::uint64_t until = UINT64_MAX;
  timeoutMs = -1;
  if (lib_.get_timeout(bus_, &until) > 0 && until != UINT64_MAX) {
    const std::uint64_t now = MonotonicUsec();
    timeoutMs =
        until <= now
            ? 0
            : static_cast<int>(std::min<std::uint64_t>((until - now + 999) / 1000, 1u << 30));
  }
  return lib_.get_fd(bus_);
}

void BusConnection::OnWatchReady(short revents) {
  (void)revents;
  if (handling_ || lost_) return;
  handling_ = true;
  int r = 0;
  for (int i = 0; i < kMessagesPerWait; ++i) {
    r = lib_.process(bus_, nullptr);
    if (r <= 0) break;
  }
  handling_ = false;
  if (r < 0) {
    lost_ = true;
    sys::StopWatching(*this);
    if (onLost_) onLost_(-r);
  }
  if (afterHandling_) {
    // Copied: the connection, and with it the function, may be gone when it returns.
    const auto after = afterHandling_;
    after();
  }
}

}  // namespace atspi
