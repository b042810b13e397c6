/*
 * Keeps font choices in memory for a run and in a checksummed text file between runs. The first
 * lookup or keep reads the file once; its entries are taken over only if the text parses whole and
 * the stamped folders still match the disk. All entries share one set of folder stamps, so a
 * choice made under other stamps replaces the whole set. Changes stay in memory until Save, which
 * merges in what the file holds by then and replaces it. Without a path, lookups find nothing and
 * nothing is written.
 */
#include "FaceMatchCache.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

#include "ContentHash.h"
#include "FontMatch.h"
#include "FontSubstitutes.h"
#include "UserCache.h"
#include "Warnings.h"

namespace sys {
namespace {

// A change to the lines' layout needs another number here: a file with the old number is then
// replaced silently, rather than read by the new rules or reported as damaged.
constexpr std::string_view kHeader = "classicdesk face matches 3";
// Earlier layouts: replaced without a word.
constexpr std::string_view kFamily = "classicdesk face matches ";
constexpr std::string_view kCheck = "check\t";
// A file far larger than any list of choices is not ours to read.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Splits off the text up to `separator` (or the end) from `rest`.
std::string_view Next(std::string_view& rest, char separator) {
  // Without a separator the whole text is the field and `rest` becomes empty. A closing separator
  // leaves `rest` empty as well, so "a;" gives just "a" to a loop that runs until nothing is left.
  const std::size_t at = rest.find(separator);
  const std::string_view field = rest.substr(0, at);
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  return field;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    // Looked up before Next cuts the line, so that an empty last field still counts: "a\t" gives
    // "a" and "". Even an empty line gives one field, which makes f[0] valid in Parse.
    const bool last = line.find('\t') == std::string_view::npos;
    fields.push_back(Next(line, '\t'));
    if (last) return fields;
  }
}

bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole field: "12x", "+5" and an empty field all fail, and `out` is
  // then left as it was.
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

// Tabs and line ends separate the file's fields and lines, and nothing escapes them, so text
// holding one cannot be stored.
bool Writable(const std::string& text) {
  return text.find_first_of("\t\n\r") == std::string::npos && text.find('\0') == std::string::npos;
}

std::string CheckLine(std::string_view text) {
  // Sixteen hex digits, the newline and the closing zero take 18 bytes. The fixed width keeps
  // leading zeros, as Parse compares the line as text.
  char line[32];
  std::snprintf(line, sizeof line, "%016" PRIx64 "\n", ContentHash(text));
  return std::string(kCheck) + line;
}

constexpr std::string_view kStampTags[] = {"root", "folder", "fccache"};  // by FolderStamp::Kind

std::string_view TagOf(FolderStamp::Kind kind) {
  return kStampTags[static_cast<int>(kind)];
}

std::string_view FolderOf(std::string_view file) {
  // "/fonts/a/b.ttf" gives "/fonts/a". The result is a view into `file`.
  return file.substr(0, file.find_last_of('/'));
}

// Whether `family` is one of the faces the substitution table tried, as the choice names them.
bool Tried(std::string_view family, std::string_view candidates) {
  while (!candidates.empty())
    if (SameFamily(Next(candidates, ';'), family)) return true;
  return false;
}

enum class Check { Whole, Stale, Damaged };

// Reads the file's text into `stamps` and `entries`, checked whole; `problem` says what is wrong
// with a damaged one.
template <typename Entry>
Check Parse(std::string_view text, std::vector<FolderStamp>& stamps, std::vector<Entry>& entries,
            std::string& problem) {
  const auto damaged = [&problem](const char* what) {
    problem = what;
    return Check::Damaged;
  };
  std::string_view rest = text;
  const std::string_view header = Next(rest, '\n');
  if (header != kHeader) {
    if (header.substr(0, kFamily.size()) == kFamily) return Check::Stale;
    return damaged("is no font cache file");
  }
  // The check is the last line, of every byte before it.
  const std::size_t check = text.rfind(kCheck);
  // The header has matched by now, so the check cannot be at position 0 and text[check - 1]
  // exists. The newline required before it also puts it after the header line, which keeps the
  // length computed below from wrapping. Comparing through to the end of the text rejects anything
  // after the check.
  if (check == std::string_view::npos || text[check - 1] != '\n' ||
      text.substr(check) != CheckLine(text.substr(0, check)))
    return damaged("fails its checksum");
  rest = text.substr(header.size() + 1, check - header.size() - 1);
  std::set<std::string_view> folders;  // the font folders stamped as present
  while (!rest.empty()) {
    const std::vector<std::string_view> f = Fields(Next(rest, '\n'));
    long long n[3] = {};
    // The tag's position in the table is the kind's number, so the table and the enum must keep
    // the same order.
    const auto* tag = std::find(std::begin(kStampTags), std::end(kStampTags), f[0]);
    if (tag != std::end(kStampTags) && f.size() == 5) {
      FolderStamp s;
      s.kind = static_cast<FolderStamp::Kind>(tag - std::begin(kStampTags));
      if (!ParseFlag(f[1], s.present) || !ParseInt(f[2], INT64_MIN, INT64_MAX, n[0]) ||
          !ParseInt(f[3], 0, 999999999, n[1]) || f[4].empty() || f[4][0] != '/')
        return damaged("holds a font folder that cannot be");
      s.seconds = n[0];
      s.nanoseconds = n[1];
      s.path = f[4];
      // Face lines are checked against this set as they are read, so the folder lines must come
      // before them, as Write puts them. Fontconfig's cache folder is left out: no font file may
      // be named from it.
      if (s.present && s.kind != FolderStamp::Kind::FontconfigCache) folders.insert(f[4]);
      stamps.push_back(std::move(s));
    } else if (f[0] == "face" && f.size() == 9) {
      Entry e;
      if (!ParseFlag(f[1], e.request.bold) || !ParseFlag(f[2], e.request.russian) ||
          !ParseInt(f[3], 0, INT32_MAX, n[2]) || !ParseFlag(f[4], e.choice.embolden) ||
          f[5].empty() || f[6].empty())
        return damaged("holds a face choice that cannot be");
      // Only faces our table names, in the folders the choices were made from, are ever kept.
      if (!Tried(f[7], f[6])) return damaged("holds a face of a family the choice did not try");
      // The folder must match a stamped one exactly; a face in a subfolder needs a line for that
      // subfolder.
      if (f[8].empty() || f[8][0] != '/' || !folders.count(FolderOf(f[8])))
        return damaged("holds a face outside the font folders");
      e.choice.index = static_cast<int>(n[2]);
      e.request.family = f[5];
      e.request.candidates = f[6];
      e.choice.family = f[7];
      e.choice.file = f[8];
      entries.push_back(std::move(e));
    } else {
      return damaged("holds a line of another kind");
    }
  }
  if (!entries.empty() && stamps.empty()) return damaged("holds faces without their folders");
  return Check::Whole;
}

}  // namespace

FaceMatchCache::FaceMatchCache(std::optional<std::string> path) : path_(std::move(path)) {}

void FaceMatchCache::Rebuild(const std::string& problem) {
  // Needs a path: callers make sure of one before coming here.
  PrintWarning("the font cache file " + *path_ + " " + problem + "; it is rebuilt");
  rebuild_ = true;
}

bool FaceMatchCache::Read(std::vector<FolderStamp>& stamps, std::vector<Entry>& entries, bool warn,
                          bool* restamped) {
  // On false the two vectors may already hold part of a file, so callers must use them only after
  // true.
  CacheFile read = ReadCacheFile(*path_, kMaxFileSize);
  switch (read.state) {
    case CacheFile::State::Absent:
      return false;
    case CacheFile::State::Refused:
      path_.reset();  // neither read nor written: the folder is not the user's own
      return false;
    case CacheFile::State::Unusable:
      if (warn) Rebuild(read.problem);
      return false;
    case CacheFile::State::Read:
      break;
  }
  std::string problem;
  switch (Parse(read.bytes, stamps, entries, problem)) {
    case Check::Whole:
      break;
    case Check::Stale:
      // An earlier layout is marked for replacement without a warning, whatever `warn` says.
      rebuild_ = true;
      return false;
    case Check::Damaged:
      if (warn) Rebuild(problem);
      return false;
  }
  // The roots and fontconfig's cache folder first: while they are as stamped, nothing changed.
  bool cacheChanged = false;
  // A changed root settles the matter at once, while a changed cache folder only calls for the
  // closer look below. Font folders are skipped in this pass, so an unchanged setup costs no check
  // of each.
  for (const FolderStamp& s : stamps) {
    if (s.kind == FolderStamp::Kind::FontFolder || Unchanged(s)) continue;
    if (s.kind == FolderStamp::Kind::FontRoot) return false;  // fonts installed or removed
    cacheChanged = true;
  }
  if (!cacheChanged) return true;
  for (const FolderStamp& s : stamps)
    if (s.kind == FolderStamp::Kind::FontFolder && !Unchanged(s)) return false;
  // Only the caches were written again: the choices hold, and with the cache folder stamped anew
  // the next start need not walk the folders.
  for (FolderStamp& s : stamps) {
    if (s.kind != FolderStamp::Kind::FontconfigCache) continue;
    const FolderStamp now = Restamp(s);
    // A stamp this fresh is not stored, as Keep also refuses one. The choices still count for this
    // run, and the old stamp stays, so the next start makes the longer comparison again.
    if (now.recent) return true;
    s = now;
    if (restamped) *restamped = true;
  }
  return true;
}

void FaceMatchCache::Load() {
  if (loaded_) return;
  // Set before reading, so that a missing or damaged file is tried and reported only once.
  loaded_ = true;
  if (!path_) return;
  std::vector<FolderStamp> stamps;
  std::vector<Entry> entries;
  bool restamped = false;
  if (!Read(stamps, entries, true, &restamped)) return;
  stamps_ = std::move(stamps);
  entries_ = std::move(entries);
  // A renewed stamp has to reach the file even if no new choice is kept.
  pending_ = restamped;
}

std::optional<FaceChoice> FaceMatchCache::Find(const FaceRequest& request) {
  Load();
  for (const Entry& e : entries_)
    if (e.request == request) return e.choice;
  return std::nullopt;
}

void FaceMatchCache::Keep(const FaceRequest& request, const FaceChoice& choice,
                          const std::vector<FolderStamp>& stamps) {
  // Loaded first, or a later Load would overwrite the choice kept here.
  Load();
  if (!path_ || stamps.empty()) return;
  // One field that cannot be written, or that is empty, keeps the choice out altogether: Parse
  // would reject the whole file for it, not just its line.
  for (const std::string* text :
       {&request.family, &request.candidates, &choice.family, &choice.file})
    if (!Writable(*text) || text->empty()) return;
  for (const FolderStamp& s : stamps)
    if (s.recent || !Writable(s.path) || s.path.empty()) return;
  // Stamps cover the file as a whole, so entries made under other stamps cannot stay beside this
  // one.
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
  pending_ = true;
}

void FaceMatchCache::Drop(const std::string& problem) {
  // Keeps a later Find or Keep from reading the dropped choices back from the file.
  loaded_ = true;
  stamps_.clear();
  entries_.clear();
  if (!problem.empty() && path_) Rebuild(problem);
}

void FaceMatchCache::Save() {
  // A file marked for rebuilding is written even without new choices, but not again for that
  // reason once a write has succeeded.
  if (path_ && (pending_ || (rebuild_ && !written_))) Write();
}

void FaceMatchCache::Write() {
  // What other programs kept meanwhile from the same folders stays.
  std::vector<FolderStamp> stamps;
  std::vector<Entry> others;
  // The file is read afresh, silently, and merged only when its stamps equal ours. For a request
  // known to both, this run's choice wins. With no stamps of our own nothing is merged, so after
  // Drop the forgotten choices do not return.
  if (!stamps_.empty() && Read(stamps, others, false) && stamps == stamps_) {
    for (Entry& o : others) {
      bool known = false;
      for (const Entry& e : entries_) known |= e.request == o.request;
      if (!known) entries_.push_back(std::move(o));
    }
  }
  // Checked again because the Read above clears the path when the folder is refused.
  if (!path_) return;
  std::ostringstream out;
  // The order of the fields must match the indices in Parse. Flags print as 1 and 0, the two forms
  // ParseFlag accepts.
  for (const FolderStamp& s : stamps_)
    out << TagOf(s.kind) << '\t' << s.present << '\t' << s.seconds << '\t' << s.nanoseconds << '\t'
        << s.path << '\n';
  for (const Entry& e : entries_)
    out << "face\t" << e.request.bold << '\t' << e.request.russian << '\t' << e.choice.index << '\t'
        << e.choice.embolden << '\t' << e.request.family << '\t' << e.request.candidates << '\t'
        << e.choice.family << '\t' << e.choice.file << '\n';
  written_ = ReplaceCacheFile(*path_, FaceMatchesText(out.str())) || written_;
  pending_ = false;
}

std::string FaceMatchesText(std::string_view lines) {
  std::string text = std::string(kHeader) + '\n' + std::string(lines);
  // The check is computed over the header as well as the lines, the same span Parse hashes.
  return text + CheckLine(text);
}

std::optional<std::string> DefaultFaceMatchCachePath() {
  // Without a path the cache stays empty and writes nothing, so each run asks fontconfig itself.
  if (UserChoseFontconfigConfiguration()) return std::nullopt;
  const std::optional<std::string> folder = UserCacheFolder();
  if (!folder) return std::nullopt;
  return *folder + "/face-matches";
}

}  // namespace sys
