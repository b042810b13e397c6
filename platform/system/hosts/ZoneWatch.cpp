#include "ZoneWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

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
}

void ZoneWatch::Watch(const std::string& path) {
  // A new descriptor drops the old watches and their notices at once.
  Close();
  path_ = path;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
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
  alignas(inotify_event) char buffer[4096];
  bool any = false;
  while (read(fd_, buffer, sizeof buffer) > 0) any = true;
  return any;
}

}  // namespace sys
