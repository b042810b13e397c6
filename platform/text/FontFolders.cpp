#include "FontFolders.h"

#include <sys/stat.h>

#include <ctime>
#include <string_view>

namespace sys {
namespace {

// Past any file system's clock tick, and short enough that a folder settles before long.
constexpr std::int64_t kSettleSeconds = 2;

FolderStamp Stamp(const std::string& path, FolderStamp::Kind kind, std::int64_t now) {
  FolderStamp s;
  s.path = path;
  s.kind = kind;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return s;
  s.present = true;
  s.seconds = st.st_mtim.tv_sec;
  s.nanoseconds = st.st_mtim.tv_nsec;
  s.recent = s.seconds > now - kSettleSeconds;
  return s;
}

}  // namespace

std::vector<FolderStamp> StampFontFolders(const std::vector<std::string>& roots,
                                          const std::string& fontconfigCache) {
  const std::int64_t now = std::time(nullptr);
  std::vector<FolderStamp> out;
  for (const std::string& root : roots)
    out.push_back(Stamp(root, FolderStamp::Kind::FontRoot, now));
  out.push_back(Stamp(fontconfigCache, FolderStamp::Kind::FontconfigCache, now));
  return out;
}

bool Unchanged(const FolderStamp& stamp) {
  struct stat st {};
  const bool present = stat(stamp.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (present != stamp.present) return false;
  return !present ||
         (st.st_mtim.tv_sec == stamp.seconds && st.st_mtim.tv_nsec == stamp.nanoseconds);
}

bool LiesBelow(const std::string& file, const std::string& root) {
  if (root.empty() || root.front() != '/' || file.size() <= root.size() + 1 ||
      file.compare(0, root.size(), root) != 0 || file[root.size()] != '/')
    return false;
  std::string_view rest = std::string_view(file).substr(root.size() + 1);
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest = rest.substr(slash + 1);
  }
}

}  // namespace sys
