#pragma once
// What tells that fonts were installed or removed: the times of the font folders and of
// fontconfig's cache folder. Installing or removing a font changes the time of the folder it is
// in, a new folder the time of its parent; fc-cache, which the system's font packages run after
// every install and removal, then writes the changed folders' caches anew, which changes the
// cache folder's time. So a start looks at the roots and the cache folder only, and walks every
// font folder only once the cache folder changed: its caches may have been written again for
// nothing a program draws (by fontconfig itself, run as root), and then the choices still hold.
// A font copied by hand into a deeper folder without fc-cache is seen once fc-cache runs;
// fontconfig itself rescans such a folder at every start of every program until then.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct FolderStamp {
  // A root of the font folders, a font folder below one, or fontconfig's cache folder.
  enum class Kind { FontRoot, FontFolder, FontconfigCache };

  std::string path;
  Kind kind = Kind::FontFolder;
  bool present = false;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  // Changed less than a moment before it was stamped: the change may still be going on, or a
  // second one may follow within the file system's clock tick and leave the time as it is.
  bool recent = false;

  friend bool operator==(const FolderStamp& a, const FolderStamp& b) {
    return a.path == b.path && a.kind == b.kind && a.present == b.present &&
           a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
  }
};

// The roots (a missing one as not present) and every folder under them, following links as
// fontconfig does, each once; then fontconfig's cache folder.
std::vector<FolderStamp> StampFolders(const std::vector<std::string>& roots,
                                      const std::string& fontconfigCache);

// The folder as it is now, of the same path and kind.
FolderStamp Restamp(const FolderStamp& stamp);

// Whether the folder is as stamped.
bool Unchanged(const FolderStamp& stamp);

}  // namespace sys
