/*
 * Locates the cache folder, reads files up to a limit, and replaces files through a temporary one,
 * so whoever opens the path finds the old contents or the new, not a half-written mix.
 */
#include "UserCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sys {
namespace {

bool MakeFolders(const std::string& path) {
  // The search starts past the root slash and stops at the last one, so "/a/b/c" makes "/a" and
  // "/a/b" but not "c".
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> UserCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/classicdesk";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.cache/classicdesk";
  return std::nullopt;
}

std::string ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[16384];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= maxBytes)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  // `n` still holds the last read's result, so an error midway discards the partial text too.
  if (n < 0 || text.size() > maxBytes) text.clear();
  return text;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  if (!MakeFolders(path)) return false;
  // Staying in the same folder keeps the rename within one file system, which it requires.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  // A write may take fewer bytes than asked, so the rest is offered again.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The close comes first so that the descriptor is released even after a short write; the rename
  // runs only once all bytes are written.
  if (close(fd) != 0 || done != bytes.size() || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace sys
