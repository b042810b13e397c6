#pragma once
// One connection to a bus, served by the message loop: its descriptor, the events it waits for
// and its next time limit go into each wait, and whatever came is handled after it. Nothing here
// blocks: connecting to a local socket does not wait, the greeting and every call are answered
// later, and the connection is closed without flushing what a bus that stopped reading left.
#include <functional>
#include <memory>
#include <string>

#include "DescriptorWatch.h"
#include "SdBusLibrary.h"

namespace atspi {

class BusConnection final : public sys::DescriptorWatch {
 public:
  // The user's session bus; nullptr with the reason in `error`.
  static std::unique_ptr<BusConnection> OpenSession(const SdBusLibrary& lib, std::string& error);
  // The bus at `address`, as a client of it (the accessibility bus).
  static std::unique_ptr<BusConnection> OpenAddress(const SdBusLibrary& lib,
                                                    const std::string& address, std::string& error);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  sd_bus* Bus() const { return bus_; }
  const SdBusLibrary& Lib() const { return lib_; }

  // Called after each round of handling, outside sd-bus's own dispatch: what a handler put off
  // (an action, which may run a modal loop) runs there. The connection may be destroyed from it.
  void SetAfterHandling(std::function<void()> f) { afterHandling_ = std::move(f); }
  // The connection broke (the bus went away, or it spoke nonsense): it is no longer watched.
  // Called before the round's end, which may destroy the connection; this may not.
  void SetOnLost(std::function<void(int error)> f) { onLost_ = std::move(f); }
  bool Lost() const { return lost_; }

  int WatchedDescriptor(short& events, int& timeoutMs) override;
  void OnWatchReady(short revents) override;

 private:
  BusConnection(const SdBusLibrary& lib, sd_bus* bus);

  const SdBusLibrary& lib_;
  sd_bus* bus_;
  bool handling_ = false;
  bool lost_ = false;
  std::function<void()> afterHandling_;
  std::function<void(int)> onLost_;
};

}  // namespace atspi
