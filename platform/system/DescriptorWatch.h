#pragma once
// A descriptor that a module above the window system has the one message loop wait on (the
// accessibility bus), so that its traffic is served by the same waits as the windows', nested
// modal loops included, and can never hold a window up. Nothing is polled or timed for it while
// nothing is watched.
namespace sys {

class DescriptorWatch {
 public:
  // What the next wait waits for: the descriptor (negative for none this time), POLLIN and POLLOUT
  // in `events`, and in `timeoutMs` the milliseconds after which the watch is called whatever the
  // descriptor says (negative: no limit).
  virtual int WatchedDescriptor(short& events, int& timeoutMs) = 0;
  // From the loop, after a wait: the descriptor became ready (`revents`) or the time ran out
  // (`revents` 0). The watch may start a nested loop, or stop watching, from here.
  virtual void OnWatchReady(short revents) = 0;

 protected:
  ~DescriptorWatch() = default;
};

// The loop waits on `watch` from its next wait until StopWatching; watching twice is once.
void WatchDescriptor(DescriptorWatch& watch);
void StopWatching(DescriptorWatch& watch);

}  // namespace sys
