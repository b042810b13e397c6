#pragma once
// The program's folder in the user's cache folder and the files kept there. They are read at
// every start, so they are input like any file from outside: a file is taken only when the folder
// and the file are the user's own and no one else can write to them (as ssh takes its files),
// and only when it is a regular file of a plausible size. Opening one never follows a link and
// never waits (a FIFO there would hold the start forever). Files are replaced whole (a new file
// beside them, flushed to the disk, renamed over them), so that programs starting side by side
// never read half of one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// $XDG_CACHE_HOME/classicdesk, or ~/.cache/classicdesk without it (an XDG_CACHE_HOME that is not
// an absolute path counts as unset); none without a home.
std::optional<std::string> UserCacheFolder();

struct CacheFile {
  enum class State {
    Absent,    // no such file, or no folder yet
    Read,      // `bytes` holds it
    Unusable,  // there, but not to be read: `problem` says why ("is not a regular file")
    Refused,   // the folder is not the user's own: nothing in it is read or written
  };
  State state = State::Absent;
  std::string bytes;
  std::string problem;
};

// Reads a file of the cache folder, at most `maxBytes` long. A refused folder is named on
// standard error, once in a run.
CacheFile ReadCacheFile(const std::string& path, std::size_t maxBytes);

// Replaces a file of the cache folder with `bytes`, making the folders on the way; false when any
// of it fails, leaving no new file behind. A cache that cannot be written costs the next start
// its time, nothing else.
bool ReplaceCacheFile(const std::string& path, std::string_view bytes);

}  // namespace sys
