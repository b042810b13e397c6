#include "FaceMatchCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FontMatch.h"

namespace sys {
namespace {

constexpr char kHeader[] = "classicdesk face matches 1";
// A file far larger than any list of choices is not ours to read.
constexpr std::streamoff kMaxFileSize = 1 << 20;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParseFlag(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

bool Writable(const std::string& text) {
  return text.find_first_of("\t\n\r") == std::string::npos;
}

bool MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

FaceMatchCache::FaceMatchCache(std::optional<std::string> path) : path_(std::move(path)) {}

void FaceMatchCache::Load() {
  if (loaded_) return;
  loaded_ = true;
  if (!path_) return;
  std::ifstream in(*path_, std::ios::binary);
  if (!in) return;
  in.seekg(0, std::ios::end);
  if (in.tellg() > kMaxFileSize) return;
  in.seekg(0);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return;
  std::vector<FolderStamp> stamps;
  std::vector<Entry> entries;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    long long n[3] = {};
    if (f[0] == "folder" && f.size() == 5) {
      FolderStamp s;
      if (!ParseFlag(f[1], s.present) || !ParseInt(f[2], INT64_MIN, INT64_MAX, n[0]) ||
          !ParseInt(f[3], 0, 999999999, n[1]) || f[4].empty())
        return;
      s.seconds = n[0];
      s.nanoseconds = n[1];
      s.path = f[4];
      stamps.push_back(std::move(s));
    } else if (f[0] == "face" && f.size() == 9) {
      Entry e;
      if (!ParseFlag(f[1], e.request.bold) || !ParseFlag(f[2], e.request.russian) ||
          !ParseInt(f[3], 0, INT32_MAX, n[2]) || !ParseFlag(f[4], e.choice.embolden) ||
          f[8].empty())
        return;
      e.choice.index = static_cast<int>(n[2]);
      e.request.family = f[5];
      e.request.candidates = f[6];
      e.choice.family = f[7];
      e.choice.file = f[8];
      entries.push_back(std::move(e));
    } else {
      return;
    }
  }
  if (stamps.empty()) return;
  for (const FolderStamp& s : stamps)
    if (!Unchanged(s)) return;  // fonts were installed or removed since
  stamps_ = std::move(stamps);
  entries_ = std::move(entries);
}

std::optional<FaceChoice> FaceMatchCache::Find(const FaceRequest& request) {
  Load();
  for (const Entry& e : entries_)
    if (e.request == request) return e.choice;
  return std::nullopt;
}

void FaceMatchCache::Keep(const FaceRequest& request, const FaceChoice& choice,
                          const std::vector<FolderStamp>& stamps) {
  Load();
  if (!path_ || stamps.empty()) return;
  for (const std::string* text :
       {&request.family, &request.candidates, &choice.family, &choice.file})
    if (!Writable(*text)) return;
  for (const FolderStamp& s : stamps)
    if (s.recent || !Writable(s.path) || s.path.empty()) return;
  if (stamps != stamps_) {
    stamps_ = stamps;
    entries_.clear();
  }
  bool replaced = false;
  for (Entry& e : entries_) {
    if (e.request == request) {
      e.choice = choice;
      replaced = true;
    }
  }
  if (!replaced) entries_.push_back({request, choice});
  Write();
}

void FaceMatchCache::Drop() {
  loaded_ = true;
  stamps_.clear();
  entries_.clear();
}

void FaceMatchCache::Write() const {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const FolderStamp& s : stamps_)
    out << "folder\t" << s.present << '\t' << s.seconds << '\t' << s.nanoseconds << '\t' << s.path
        << '\n';
  for (const Entry& e : entries_)
    out << "face\t" << e.request.bold << '\t' << e.request.russian << '\t' << e.choice.index << '\t'
        << e.choice.embolden << '\t' << e.request.family << '\t' << e.request.candidates << '\t'
        << e.choice.family << '\t' << e.choice.file << '\n';
  const std::string text = out.str();
  // A cache that cannot be written costs the next start its time, nothing else.
  if (!MakeFolders(*path_)) return;
  std::string temp = *path_ + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (close(fd) != 0 || !written || rename(temp.c_str(), path_->c_str()) != 0) unlink(temp.c_str());
}

std::optional<std::string> DefaultFaceMatchCachePath() {
  if (UserChoseFontconfigConfiguration()) return std::nullopt;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return std::nullopt;
  }
  return base + "/classicdesk/face-matches";
}

}  // namespace sys
