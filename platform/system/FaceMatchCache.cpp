/*
 * Remembers in a small text file which font face answered each request, for as long as the font
 * folders recorded beside the answers stay unchanged. Find and Keep both start with Load, which
 * reads the file at most once and takes it whole or not at all. Keep adds or replaces an answer in
 * memory and then rewrites the whole file, while Drop empties memory alone. Stamps and entries
 * belong together: an entry holds only for the stamps kept with it, so new stamps throw the old
 * entries away.
 */
#include "FaceMatchCache.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "FontMatch.h"
#include "UserCache.h"

namespace sys {
namespace {

constexpr std::string_view kHeader = "classicdesk face matches 1";
// A file far larger than any list of choices is not ours to read.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Splits off the text up to `separator` (or the end) from `rest`.
std::string_view Next(std::string_view& rest, char separator) {
  const std::size_t at = rest.find(separator);
  const std::string_view field = rest.substr(0, at);
  // Without a separator the rest becomes empty, which is what ends the loop in Load.
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  return field;
}

// Empty fields are kept so that positions stay fixed. An empty line still gives one empty field,
// so Load may look at f[0] unchecked.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    // Asked before Next shortens the line: afterwards "a" and "a\t" would both leave nothing, yet
    // the second still owes an empty last field.
    const bool last = line.find('\t') == std::string_view::npos;
    fields.push_back(Next(line, '\t'));
    if (last) return fields;
  }
}

// The whole text has to be one number within min and max; "12x" fails because the parse stops
// before its end. On failure `out` is left alone.
bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < min ||
      v > max)
    return false;
  out = v;
  return true;
}

bool ParseFlag(std::string_view text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

// The file has no escapes, so a text holding a separator cannot be stored.
bool Writable(const std::string& text) {
  return text.find_first_of("\t\n\r") == std::string::npos;
}

}  // namespace

FaceMatchCache::FaceMatchCache(std::optional<std::string> path) : path_(std::move(path)) {}

void FaceMatchCache::Load() {
  if (loaded_) return;
  // Set before reading, so that a missing or refused file is not tried again on each Find.
  loaded_ = true;
  if (!path_) return;
  const std::string text = ReadSmallFile(*path_, kMaxFileSize);
  std::string_view rest = text;
  if (Next(rest, '\n') != kHeader) return;
  // Collected aside: a bad line further down returns with the members still empty.
  std::vector<FolderStamp> stamps;
  std::vector<Entry> entries;
  while (!rest.empty()) {
    const std::vector<std::string_view> f = Fields(Next(rest, '\n'));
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
  // With no stamps there is nothing to tell whether the entries are out of date.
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
  // Answers found under another state of the folders must not be written beside the new stamps.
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
  // Counts as loaded, or the next Find would bring the dropped entries back from the file.
  loaded_ = true;
  stamps_.clear();
  entries_.clear();
}

// The order of fields must match the positions Load reads, and flags print as the 0 or 1 that
// ParseFlag takes. Keep has checked the path before calling.
void FaceMatchCache::Write() const {
  std::ostringstream out;
  for (const FolderStamp& s : stamps_)
    out << "folder\t" << s.present << '\t' << s.seconds << '\t' << s.nanoseconds << '\t' << s.path
        << '\n';
  for (const Entry& e : entries_)
    out << "face\t" << e.request.bold << '\t' << e.request.russian << '\t' << e.choice.index << '\t'
        << e.choice.embolden << '\t' << e.request.family << '\t' << e.request.candidates << '\t'
        << e.choice.family << '\t' << e.choice.file << '\n';
  ReplaceFile(*path_, FaceMatchesText(out.str()));
}

std::string FaceMatchesText(std::string_view lines) {
  return std::string(kHeader) + '\n' + std::string(lines);
}

std::optional<std::string> DefaultFaceMatchCachePath() {
  if (UserChoseFontconfigConfiguration()) return std::nullopt;
  const std::optional<std::string> folder = UserCacheFolder();
  if (!folder) return std::nullopt;
  return *folder + "/face-matches";
}

}  // namespace sys
