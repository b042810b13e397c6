#include "ZoneWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>

#include <climits>
#include <cstdint>
#include <string_view>

namespace sys {

namespace {

constexpr std::uint32_t kFolderChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                         IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                         IN_MOVE_SELF;
// Links to links are followed this far, as the kernel follows them.
constexpr int kMaxLinks = 40;

// Notices signalled so far, by every watch.
std::atomic<unsigned> g_signals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

void CountSignal(int) {
  g_signals.fetch_add(1, std::memory_order_relaxed);
}

// SIGIO counted, unless someone else handles it; SA_RESTART keeps other calls going.
bool TakeSignal() {
  static const bool taken = [] {
    struct sigaction old {};
    if (sigaction(SIGIO, nullptr, &old) != 0) return false;
    if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) return false;
    struct sigaction action {};
    action.sa_handler = CountSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGIO, &action, nullptr) == 0;
  }();
  return taken;
}

bool SignalNotices(int fd) {
  if (!TakeSignal()) return false;
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETOWN, getpid()) == 0 &&
         fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ZoneWatch::~ZoneWatch() {
  Close();
}

void ZoneWatch::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  holds_ = false;
  signalled_ = false;
}

void ZoneWatch::Watch(const std::string& path) {
  // A new descriptor drops the old watches and their notices at once.
  Close();
  path_ = path;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  // Signalling is set up before the first watch: a notice queued before it would go unsignalled.
  signalsSeen_ = g_signals.load(std::memory_order_relaxed);
  signalled_ = SignalNotices(fd_);
  std::string at = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    const std::string folder = FolderOf(at);
    if (inotify_add_watch(fd_, folder.c_str(), kFolderChanges) < 0) return;
    char target[PATH_MAX];
    const ssize_t n = readlink(at.c_str(), target, sizeof target - 1);
    if (n < 0) {
      holds_ = true;  // a file, or nothing yet: its folder tells of either changing
      return;
    }
    const std::string_view link(target, static_cast<std::size_t>(n));
    at = link.front() == '/' ? std::string(link) : folder + "/" + std::string(link);
  }
}

bool ZoneWatch::Noticed() {
  if (!holds_) return true;
  if (signalled_) {
    // Counted before reading: a notice that comes during the read is signalled again.
    const unsigned signals = g_signals.load(std::memory_order_relaxed);
    if (signals == signalsSeen_) return false;
    signalsSeen_ = signals;
  }
  alignas(inotify_event) char buffer[4096];
  bool any = false;
  while (read(fd_, buffer, sizeof buffer) > 0) any = true;
  return any;
}

}  // namespace sys
