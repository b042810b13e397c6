#pragma once
// What tells that fonts were installed or removed, in as few looks as possible: the times of the
// font folders' roots and of fontconfig's cache folder. Installing or removing a font changes the
// time of the folder it is in; fc-cache, which the system's font packages run after every
// install and removal, then writes that folder's cache anew, which changes the cache folder's
// time. A font or folder put straight into a root changes the root's time. A font copied by hand
// into a deeper folder without fc-cache is seen once fc-cache runs; fontconfig itself rescans
// such a folder at every start of every program until then.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct FolderStamp {
  // A root of font folders, whose faces may be kept, or fontconfig's cache folder.
  enum class Kind { FontRoot, FontconfigCache };

  std::string path;
  Kind kind = Kind::FontRoot;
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

// The roots (a missing one as not present) and the cache folder, one look at each.
std::vector<FolderStamp> StampFontFolders(const std::vector<std::string>& roots,
                                          const std::string& fontconfigCache);

// Whether the folder is as stamped.
bool Unchanged(const FolderStamp& stamp);

// Whether `file` names a file below `root`, spelt without "." or ".." steps that could lead out.
bool LiesBelow(const std::string& file, const std::string& root);

}  // namespace sys
