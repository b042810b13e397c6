#include "SessionEndWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace sys {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// What the handler touches: async-signal-safe by being a lock-free flag and a descriptor.
std::atomic<bool> g_came{false};
std::atomic<int> g_wakeFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

struct sigaction g_before[sizeof kSignals / sizeof kSignals[0]];
bool g_taken[sizeof kSignals / sizeof kSignals[0]];

void OnSessionEnd(int) {
  const int savedErrno = errno;
  g_came.store(true, std::memory_order_relaxed);
  const int fd = g_wakeFd.load(std::memory_order_relaxed);
  // The pipe does not block: when it is full, the wait wakes anyway.
  if (fd >= 0) (void)!write(fd, "", 1);
  errno = savedErrno;
}

}  // namespace

SessionEndWatch::SessionEndWatch() {
  if (g_wakeFd.load() >= 0) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = fds[0];
  g_came.store(false);
  g_wakeFd.store(fds[1]);
  holds_ = true;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    g_taken[i] = false;
    if (sigaction(kSignals[i], nullptr, &g_before[i]) != 0) continue;
    if (g_before[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSessionEnd;
    // Calls under way go on; the host's poll is woken by the pipe, not by the interruption.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    g_taken[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

SessionEndWatch::~SessionEndWatch() {
  if (!holds_) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (g_taken[i]) sigaction(kSignals[i], &g_before[i], nullptr);
  close(g_wakeFd.exchange(-1));
  close(readFd_);
}

bool SessionEndWatch::Take() {
  if (!holds_ || !g_came.load(std::memory_order_relaxed)) return false;
  g_came.exchange(false);
  char drain[64];
  while (read(readFd_, drain, sizeof drain) > 0) {
  }
  return true;
}

}  // namespace sys
