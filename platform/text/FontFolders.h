#pragma once
// The modification times of font folders, as fontconfig itself judges its caches by: installing
// or removing a font changes the time of its folder, and a new folder the time of its parent.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct FolderStamp {
  std::string path;
  bool present = false;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  // Changed less than a moment before it was stamped: the change may still be going on, or a
  // second one may follow within the file system's clock tick and leave the time as it is.
  bool recent = false;

  friend bool operator==(const FolderStamp& a, const FolderStamp& b) {
    return a.path == b.path && a.present == b.present && a.seconds == b.seconds &&
           a.nanoseconds == b.nanoseconds;
  }
};

// Every folder under `roots` (the roots included, a missing root as not present), following
// links as fontconfig does, each once.
std::vector<FolderStamp> StampFolders(const std::vector<std::string>& roots);

// Whether the folder is as stamped.
bool Unchanged(const FolderStamp& stamp);

}  // namespace sys
