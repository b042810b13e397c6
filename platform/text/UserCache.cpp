#include "UserCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Warnings.h"

namespace sys {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// What keeps a file or folder from being trusted, if anything: it must be the user's own and no
// one else may write to it.
const char* Untrusted(const struct stat& st) {
  if (st.st_uid != geteuid()) return "it belongs to another user";
  if (st.st_mode & S_IWOTH) return "others can write to it";
  if (st.st_mode & S_IWGRP) return "its group can write to it";
  return nullptr;
}

// Names a refused folder on standard error, once in a run whichever file found it.
void WarnRefused(const std::string& folder, const std::string& why) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  PrintWarning("the font cache folder " + folder + " is not used: " + why);
}

// The folder, opened for the files in it; -1 when it is not there or is refused (`refused` then
// says why). Links to it are followed: the folder they lead to is what is checked.
int OpenFolder(const std::string& folder, std::string& refused) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) refused = errno == ENOTDIR ? "it is not a folder" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    refused = std::strerror(errno);
  } else if (const char* why = Untrusted(st)) {
    refused = why;
  }
  if (refused.empty()) return fd;
  close(fd);
  return -1;
}

// "4 MB", "100 kB", "12 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " kB";
  return std::to_string(bytes) + " bytes";
}

CacheFile ReadFrom(int folder, const std::string& name, std::size_t maxBytes) {
  CacheFile file;
  const auto unusable = [&file](std::string why) {
    file.state = CacheFile::State::Unusable;
    file.problem = std::move(why);
    return std::move(file);
  };
  const int fd = openat(folder, name.c_str(), kReadFlags);
  if (fd < 0) {
    if (errno == ENOENT) return file;
    if (errno == ELOOP) return unusable("is a symbolic link");
    if (errno == ENXIO) return unusable("is not a regular file");
    return unusable(std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat st {};
  const char* why = nullptr;
  if (fstat(fd, &st) != 0) {
    why = "cannot be looked at";
  } else if (!S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else if (st.st_uid != geteuid()) {
    why = "belongs to another user";
  } else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    why = "can be written by others";
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return unusable("is larger than " + SizeText(maxBytes));
  }
  if (why) {
    close(fd);
    return unusable(why);
  }
  // One byte more than it holds, to see it end: a file that grows meanwhile is refused.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  if (done != bytes.size() - 1) return unusable("changed while it was read");
  bytes.resize(done);
  file.state = CacheFile::State::Read;
  file.bytes = std::move(bytes);
  return file;
}

// A name for a new file beside `name` that no other program starting now picks.
std::string TemporaryName(const std::string& name, unsigned attempt) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                            (static_cast<unsigned long>(getpid()) << 20) ^ (attempt * 0x9E37u);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%08lx", mix & 0xFFFFFFFFul);
  return name + suffix;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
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

CacheFile ReadCacheFile(const std::string& path, std::size_t maxBytes) {
  const std::string folder = FolderOf(path);
  std::string refused;
  const int fd = OpenFolder(folder, refused);
  if (fd < 0) {
    CacheFile file;
    if (!refused.empty()) {
      WarnRefused(folder, refused);
      file.state = CacheFile::State::Refused;
    }
    return file;
  }
  CacheFile file = ReadFrom(fd, NameOf(path), maxBytes);
  close(fd);
  return file;
}

bool ReplaceCacheFile(const std::string& path, std::string_view bytes) {
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  if (!MakeFolders(folder)) return false;
  std::string refused;
  const int dir = OpenFolder(folder, refused);
  if (dir < 0) {
    if (!refused.empty()) WarnRefused(folder, refused);
    return false;
  }
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = TemporaryName(name, attempt);
    fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  bool done = false;
  if (fd >= 0) {
    // Flushed before the rename: after a crash the name holds the old file or the new one whole.
    done = WriteAll(fd, bytes) && fsync(fd) == 0;
    done = close(fd) == 0 && done;
    done = done && renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
    if (!done) unlinkat(dir, temp.c_str(), 0);
  }
  close(dir);
  return done;
}

}  // namespace sys
