#pragma once
// Notice of changes that may touch the time-zone file, without looking at the file: a clock that
// reads the local time every second then costs no system call while nothing changes, where a
// stat would walk the path and its links each time. The kernel signals each notice (SIGIO) as it
// comes, so a look reads the notification descriptor only after one; where the signal cannot be
// had (another handler holds it), every look reads the descriptor.
#include <string>

namespace sys {

class ZoneWatch {
 public:
  ZoneWatch() = default;
  ZoneWatch(const ZoneWatch&) = delete;
  ZoneWatch& operator=(const ZoneWatch&) = delete;
  ~ZoneWatch();

  // Watches the folder of `path` and of every symbolic link it leads through: an entry there
  // created, replaced, renamed or removed, or a file there written or changed, is a notice.
  // Forgets what it watched and noticed before.
  void Watch(const std::string& path);
  // The path last watched, and whether the watch holds; without it every look is a notice.
  const std::string& Path() const { return path_; }
  // Whether a notice came since the last look (or Watch).
  bool Noticed();

 private:
  void Close();

  int fd_ = -1;
  bool holds_ = false;
  bool signalled_ = false;  // the kernel signals this descriptor's notices
  unsigned signalsSeen_ = 0;
  std::string path_;
};

}  // namespace sys
