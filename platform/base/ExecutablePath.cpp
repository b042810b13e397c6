#include "ExecutablePath.h"

#include <unistd.h>

#include <climits>

namespace sys {

std::string ExecutablePath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string ExecutableName() {
  const std::string path = ExecutablePath();
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace sys
