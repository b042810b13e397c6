/*
 * Keeps face metrics and glyph images between runs in one file, loaded at the first lookup and
 * merged with newer contents when saved. Sets from the file wait in unread_ as views into
 * fileBytes_; FindGlyphs moves a set into sets_ as real glyphs when it is first wanted.
 * UseRenderer must name the renderer before Save writes anything, and it drops whatever another
 * renderer made. Save rereads the file, joins it with this run's glyphs, and writes the result
 * within the size limit.
 */
#include "GlyphImageCache.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "UserCache.h"
#include "Warnings.h"

namespace sys {
namespace {

// Far more than the glyphs of a program's windows under a few settings: a larger file is not read
// (it is rebuilt, smaller), and a file is kept below it, the glyphs of the run writing it first.
constexpr std::size_t kMaxFileSize = 4u << 20;

}  // namespace

// Describes the file as it is now. Anything but a regular file gives no identity; the index is
// carried along without being checked against the file.
std::optional<FaceIdentity> IdentifyFace(const std::string& file, int index) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FaceIdentity{file,
                      index,
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec),
                      static_cast<std::int64_t>(st.st_mtim.tv_nsec),
                      static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_dev)};
}

GlyphImageCache::GlyphImageCache(std::optional<std::string> path,
                                 std::function<bool(const std::string& renderer)> accepts)
    : path_(std::move(path)), accepts_(std::move(accepts)) {}

// Reads the file again for Save and prints no warning. `file` views `bytes`, so both must live
// equally long in the caller.
bool GlyphImageCache::Read(std::string& bytes, GlyphFile& file,
                           const std::function<bool(const std::string&)>& wanted) const {
  CacheFile read = ReadCacheFile(*path_, kMaxFileSize);
  bytes = std::move(read.bytes);
  std::string problem;
  return read.state == CacheFile::State::Read &&
         ReadGlyphFile(bytes, wanted, file, problem) == GlyphFileCheck::Whole;
}

// Setting changed_ lets Save replace the bad file even if this run keeps nothing new.
void GlyphImageCache::Rebuild(const std::string& problem) {
  PrintWarning("the font cache file " + *path_ + " " + problem + "; it is rebuilt");
  changed_ = true;
}

void GlyphImageCache::Load() {
  if (loaded_) return;
  // Set before the attempt, so the file is read at most once, whatever the outcome.
  loaded_ = true;
  if (!path_) return;
  CacheFile read = ReadCacheFile(*path_, kMaxFileSize);
  switch (read.state) {
    case CacheFile::State::Absent:
      return;
    case CacheFile::State::Refused:
      // With no path, Save returns at once, while the cache still works in memory.
      path_.reset();  // neither read nor written: the folder is not the user's own
      return;
    case CacheFile::State::Unusable:
      Rebuild(read.problem);
      return;
    case CacheFile::State::Read:
      break;
  }
  // The bytes move into the member before they are parsed, because the sets put into unread_ go on
  // viewing them.
  fileBytes_ = std::move(read.bytes);
  GlyphFile file;
  std::string problem;
  const GlyphFileCheck check = ReadGlyphFile(fileBytes_, accepts_, file, problem);
  if (check != GlyphFileCheck::Whole) {
    fileBytes_.clear();
    if (check == GlyphFileCheck::Damaged) Rebuild(problem);
    changed_ = true;  // another layout or another renderer's: replaced by this run's
    return;
  }
  fileRenderer_ = file.renderer;
  for (auto& [face, design] : file.faces) designs_[FaceKey(face)] = {face, design};
  for (GlyphFile::Set& set : file.sets) unread_[std::string(set.keyBytes)] = std::move(set);
}

// The views in unread_ point into fileBytes_, so both are always emptied together.
void GlyphImageCache::Forget() {
  fileBytes_.clear();
  designs_.clear();
  unread_.clear();
  sets_.clear();
}

void GlyphImageCache::UseRenderer(const std::string& renderer) {
  Load();
  // Glyphs already handed out go too, so pointers from FindGlyphs or FindGlyph are not to be used
  // after a change of renderer.
  if (renderer != fileRenderer_) Forget();
  fileRenderer_ = renderer_ = renderer;
}

std::optional<FontDesign> GlyphImageCache::FindDesign(const FaceIdentity& face) {
  Load();
  const auto it = designs_.find(FaceKey(face));
  if (it == designs_.end()) return std::nullopt;
  return it->second.second;
}

void GlyphImageCache::KeepDesign(const FaceIdentity& face, const FontDesign& design) {
  Load();
  if (!DesignInRange(design)) return;
  designs_[FaceKey(face)] = {face, design};
  changed_ = true;
}

// Looks among the sets in use first, then among those still in file form. A set found there is
// decoded once and leaves unread_, so it is in only one of the two maps.
const GlyphSet* GlyphImageCache::FindGlyphs(const GlyphSetKey& key) {
  Load();
  const std::string k = SetKey(key);
  if (const auto set = sets_.find(k); set != sets_.end()) return &set->second.glyphs;
  const auto unread = unread_.find(k);
  if (unread == unread_.end()) return nullptr;
  Set& set = sets_[k];
  set.key = key;
  set.glyphs = ReadGlyphs(unread->second);
  unread_.erase(unread);
  return &set.glyphs;
}

const FontGlyph* GlyphImageCache::FindGlyph(const GlyphSetKey& key, char32_t cp) {
  const GlyphSet* set = FindGlyphs(key);
  if (!set) return nullptr;
  const auto glyph = set->find(cp);
  return glyph == set->end() ? nullptr : &glyph->second;
}

void GlyphImageCache::KeepGlyph(const GlyphSetKey& key, char32_t cp, const FontGlyph& glyph) {
  // An unfit glyph is dropped silently, since writing it would make the next read refuse the whole
  // file.
  if (!SetKeyInRange(key) || !GlyphInRange(key.emPixels, glyph) || cp > 0x10FFFF) return;
  // Has to come before the entry in sets_ is made: FindGlyphs would otherwise find that new entry
  // and leave the file's glyphs in unread_.
  FindGlyphs(key);  // the glyphs the file holds for the set join it first
  Set& set = sets_[SetKey(key)];
  set.key = key;
  set.glyphs[cp] = glyph;
  changed_ = true;
}

void GlyphImageCache::Save() {
  if (!path_ || !changed_ || renderer_.empty()) return;
  changed_ = false;
  // What other runs with the same renderer kept meanwhile stays, unless this run kept the same.
  std::string bytes;
  GlyphFile now;
  // Only a file of this run's renderer is merged; one of another renderer is overwritten.
  const auto same = [this](const std::string& r) { return r == renderer_; };
  if (!Read(bytes, now, same)) now = {};
  // Faces whose files changed or went away are left out, with their glyphs.
  std::map<std::string, bool> current;
  // Remembers the answer for each face, so one that appears in many sets is looked up on disk once
  // per save. A missing file gives an empty optional, which equals no identity.
  auto isCurrent = [&current](const FaceIdentity& face) {
    const std::string key = FaceKey(face);
    auto it = current.find(key);
    if (it == current.end())
      it = current.emplace(key, IdentifyFace(face.file, face.index) == face).first;
    return it->second;
  };
  std::map<std::string, std::pair<FaceIdentity, FontDesign>> designs;
  for (const auto& [face, design] : now.faces) designs[FaceKey(face)] = {face, design};
  // Written second, so this run's metrics win over those in the file.
  for (const auto& [key, design] : designs_) designs[key] = design;
  // The sets this run used or kept, with what the file holds for them now, come first; the file's
  // others follow while they fit.
  std::map<std::string_view, const GlyphFile::Set*> nowSets;
  for (const GlyphFile::Set& set : now.sets) nowSets[set.keyBytes] = &set;
  std::vector<std::string> own;
  for (const auto& [key, set] : sets_) {
    if (!isCurrent(set.key.face)) continue;
    GlyphSet glyphs;
    if (const auto other = nowSets.find(key); other != nowSets.end())
      glyphs = ReadGlyphs(*other->second);
    // Starts from the file's present glyphs and lays this run's over them. If the file has A and B
    // and this run has B and C, the record holds A, B and C, with B from this run.
    for (const auto& [cp, glyph] : set.glyphs) glyphs[cp] = glyph;
    own.push_back(GlyphFileWriter::SetRecord(set.key, glyphs));
  }
  std::map<std::string_view, std::string_view> others;
  for (const auto& [key, set] : unread_)
    if (isCurrent(set.key.face)) others[key] = set.record;
  // Sets in sets_ were merged above. Adding the file's record for one of them would replace that
  // merged record, as both have the same key. For sets still unread, the file's present record
  // replaces the older one.
  for (const GlyphFile::Set& set : now.sets)
    if (!sets_.count(std::string(set.keyBytes)) && isCurrent(set.key.face))
      others[set.keyBytes] = set.record;
  GlyphFileWriter out(renderer_);
  for (const auto& [key, design] : designs)
    if (isCurrent(design.first)) out.Face(design.first, design.second);
  const auto add = [&out](std::string_view record) {
    // A record that does not fit is passed over, not the end of the loop. With 4190000 bytes used
    // of 4194304, one of 10000 is left out, and a later one of 4000 still goes in.
    if (out.Size() + record.size() <= kMaxFileSize) out.Add(record);
  };
  for (const std::string& record : own) add(record);
  for (const auto& [key, record] : others) add(record);
  ReplaceCacheFile(*path_, out.Finish());
}

// A slash in the program's name would lead into another folder, so such a name gives no path. The
// name "notes" gives "glyphs-notes" in the user's cache folder.
std::optional<std::string> DefaultGlyphCachePath(const std::string& program) {
  const std::optional<std::string> folder = UserCacheFolder();
  if (!folder || program.empty() || program.find('/') != std::string::npos) return std::nullopt;
  return *folder + "/glyphs-" + program;
}

}  // namespace sys
