// The watched descriptors' part of the loop: each wait hands the host what every watch waits
// for now, and after it calls those whose descriptor is ready or whose time ran out. A watch may
// run a nested loop from its call, which waits on the same watches: each wait works on a copy.
#include <algorithm>
#include <chrono>
#include <climits>

#include "WindowSystem.h"

namespace sys {
namespace {

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void WindowSystem::Watch(DescriptorWatch& watch) {
  for (const WatchState& w : watches_)
    if (w.watch == &watch) return;
  watches_.push_back({&watch, -1});
}

void WindowSystem::StopWatching(DescriptorWatch& watch) {
  std::erase_if(watches_, [&](const WatchState& w) { return w.watch == &watch; });
  if (watches_.empty()) host_->WatchedDescriptors().clear();
}

int WindowSystem::PrepareWatches(int timeoutMs) {
  std::vector<pollfd>& fds = host_->WatchedDescriptors();
  fds.clear();
  const std::int64_t now = SteadyMs();
  for (WatchState& w : watches_) {
    short events = 0;
    int limit = -1;
    const int fd = w.watch->WatchedDescriptor(events, limit);
    fds.push_back({fd, events, 0});
    w.dueMs = limit < 0 ? -1 : now + limit;
    if (limit >= 0 && (timeoutMs < 0 || limit < timeoutMs)) timeoutMs = limit;
  }
  return timeoutMs;
}

bool WindowSystem::RunWatches() {
  struct Call {
    DescriptorWatch* watch;
    short revents;
  };
  std::vector<Call> calls;
  const std::vector<pollfd>& fds = host_->WatchedDescriptors();
  const std::int64_t now = SteadyMs();
  for (std::size_t i = 0; i < watches_.size() && i < fds.size(); ++i) {
    const WatchState& w = watches_[i];
    const short revents = fds[i].fd >= 0 ? fds[i].revents : 0;
    if (revents || (w.dueMs >= 0 && now >= w.dueMs)) calls.push_back({w.watch, revents});
  }
  for (const Call& c : calls) {
    // An earlier call may have ended this watch.
    const bool live = std::any_of(watches_.begin(), watches_.end(),
                                  [&](const WatchState& w) { return w.watch == c.watch; });
    if (live) c.watch->OnWatchReady(c.revents);
  }
  return !calls.empty();
}

void WatchDescriptor(DescriptorWatch& watch) {
  WindowSystem::Get().Watch(watch);
}

void StopWatching(DescriptorWatch& watch) {
  if (WindowSystem::IsInitialized()) WindowSystem::Get().StopWatching(watch);
}

}  // namespace sys
