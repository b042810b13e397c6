/*
 * Records the modification times of font folders and tells later whether a folder still has the
 * time recorded. Walk adds one stamp for each directory from a root downwards, and StampFolders
 * ends the list with the cache folder's stamp. Unchanged compares a stamp with a fresh stat, while
 * Restamp takes a new stamp for the same path. Nothing is kept between calls, and a failed stat
 * counts as an absent folder rather than an error.
 */
#include "FontFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <set>
#include <utility>

namespace sys {
namespace {

// Past any file system's clock tick, and short enough that a folder settles before long.
constexpr std::int64_t kSettleSeconds = 2;

FolderStamp Stamp(const std::string& path, FolderStamp::Kind kind, const struct stat* st,
                  std::int64_t now) {
  FolderStamp s;
  s.path = path;
  s.kind = kind;
  if (!st) return s;
  s.present = true;
  s.seconds = st->st_mtim.tv_sec;
  s.nanoseconds = st->st_mtim.tv_nsec;
  // With now = 100, a time of 99 or later is recent and 98 is not; a time in the future counts as
  // recent too.
  s.recent = s.seconds > now - kSettleSeconds;
  return s;
}

// The folder as it is at `now`: not present when it is no folder.
FolderStamp StampOf(const std::string& path, FolderStamp::Kind kind, std::int64_t now) {
  struct stat st {};
  const bool present = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return Stamp(path, kind, present ? &st : nullptr, now);
}

void Walk(const std::string& path, FolderStamp::Kind kind, std::int64_t now,
          std::set<std::pair<dev_t, ino_t>>& seen, std::vector<FolderStamp>& out) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    out.push_back(Stamp(path, kind, nullptr, now));
    return;
  }
  // Device and inode identify a folder, so one reached by two paths, even from two roots, is
  // stamped only under the first.
  if (!seen.insert({st.st_dev, st.st_ino}).second) return;  // a link back up the tree
  out.push_back(Stamp(path, kind, &st, now));
  // Closed however the walk ends: short of memory for a name, it throws.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  // An unreadable folder keeps its own stamp, but nothing below it is listed.
  if (!dir) return;
  std::vector<std::string> children;
  while (const dirent* e = readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // Some file systems report no type, so unknown entries go on to the stat below, as links do;
    // plain files are spared that call.
    if (e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
    const std::string child = path + "/" + name;
    struct stat cs {};
    if (stat(child.c_str(), &cs) == 0 && S_ISDIR(cs.st_mode)) children.push_back(child);
  }
  for (const std::string& child : children)
    Walk(child, FolderStamp::Kind::FontFolder, now, seen, out);
}

}  // namespace

std::vector<FolderStamp> StampFolders(const std::vector<std::string>& roots,
                                      const std::string& fontconfigCache) {
  const std::int64_t now = std::time(nullptr);
  std::set<std::pair<dev_t, ino_t>> seen;
  std::vector<FolderStamp> out;
  for (const std::string& root : roots) Walk(root, FolderStamp::Kind::FontRoot, now, seen, out);
  out.push_back(StampOf(fontconfigCache, FolderStamp::Kind::FontconfigCache, now));
  return out;
}

FolderStamp Restamp(const FolderStamp& stamp) {
  return StampOf(stamp.path, stamp.kind, std::time(nullptr));
}

bool Unchanged(const FolderStamp& stamp) {
  struct stat st {};
  const bool present = stat(stamp.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (present != stamp.present) return false;
  // Two absences count as unchanged. The recent flag is not consulted here.
  return !present ||
         (st.st_mtim.tv_sec == stamp.seconds && st.st_mtim.tv_nsec == stamp.nanoseconds);
}

}  // namespace sys
