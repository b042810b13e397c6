#include "ExecutablePath.h"

#include <unistd.h>

#include <climits>

namespace sys {

std::string ExecutablePath() {
  // Read once: the start-up asks for it more than once.
  static const std::string path = [] {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n <= 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
  }();
  return path;
}

std::string ExecutableName() {
  const std::string path = ExecutablePath();
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace sys
