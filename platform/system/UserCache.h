#pragma once
// The program's folder in the user's cache folder, and replacing a file there whole.
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// $XDG_CACHE_HOME/classicdesk, or ~/.cache/classicdesk without it (an XDG_CACHE_HOME that is not
// an absolute path counts as unset); none without a home.
std::optional<std::string> UserCacheFolder();

// The file's text; empty when it cannot be read or is larger than `maxBytes`.
std::string ReadSmallFile(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a new file beside `path` and renames it over `path`, making the folders on
// the way; false when any of it fails, leaving no new file behind. A cache that cannot be written
// costs the next start its time, nothing else.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace sys
