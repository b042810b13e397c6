/*
 * Holds rendered glyphs and face design values in memory and carries them between runs in one
 * binary file. The first lookup or keep reads that file; after that everything goes through maps
 * whose keys are serialized bytes: those of a face, or of a face followed by its size and text
 * settings. The Put and Get helpers mirror each other field by field, so a change to one needs the
 * same change to the other. Save reads the file a second time, lays this run's entries over it,
 * drops faces whose files no longer match and replaces it.
 */
#include "GlyphImageCache.h"

#include <sys/stat.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "UserCache.h"

namespace sys {
namespace {

// Read refuses a file that does not start with exactly these bytes. Nothing else in the file marks
// its layout, so a change to what the Put helpers write needs a change here too, or old files
// would be parsed by the new rules.
constexpr std::string_view kMagic = "classicdesk glyphs 1\n";
// Far more than the glyphs of any window; a larger file is not ours to read.
constexpr std::size_t kMaxFileSize = 16u << 20;
// A glyph larger than this is no text any window draws.
constexpr std::int64_t kMaxGlyphSide = 8192;

// Appends values in the machine's own byte order: the file never leaves the machine.
class Writer {
 public:
  // Callers name T explicitly, so the width in the file is fixed and does not follow the width of
  // int or long.
  template <typename T>
  void Put(T value) {
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // A four-byte length comes first, so the bytes may hold anything, zeros included: "abc" takes
  // seven bytes.
  void PutBytes(std::string_view bytes) {
    Put<std::uint32_t>(static_cast<std::uint32_t>(bytes.size()));
    out_.append(bytes);
  }
  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
};

// Takes values off the front of a view. It owns nothing, so the string it was made from must
// outlive it. After a failed Get or GetBytes the caller has to give up, since a length may already
// have been consumed.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <typename T>
  bool Get(T& value) {
    if (in_.size() < sizeof value) return false;
    std::memcpy(&value, in_.data(), sizeof value);
    in_.remove_prefix(sizeof value);
    return true;
  }
  bool GetBytes(std::string& bytes) {
    std::uint32_t size = 0;
    // The length is compared with what is left before anything is copied, so a damaged length
    // cannot read past the end or cause a huge allocation.
    if (!Get(size) || in_.size() < size) return false;
    bytes.assign(in_.data(), size);
    in_.remove_prefix(size);
    return true;
  }
  bool AtEnd() const { return in_.empty(); }

 private:
  std::string_view in_;
};

void PutFace(Writer& w, const FaceIdentity& f) {
  w.PutBytes(f.file);
  w.Put<std::int32_t>(f.index);
  w.Put<std::int64_t>(f.size);
  w.Put<std::int64_t>(f.seconds);
  w.Put<std::int64_t>(f.nanoseconds);
  w.Put<std::uint64_t>(f.inode);
  w.Put<std::uint64_t>(f.device);
}

bool GetFace(Reader& r, FaceIdentity& f) {
  std::int32_t index = 0;
  if (!r.GetBytes(f.file) || !r.Get(index) || !r.Get(f.size) || !r.Get(f.seconds) ||
      !r.Get(f.nanoseconds) || !r.Get(f.inode) || !r.Get(f.device))
    return false;
  f.index = index;
  return true;
}

// All fields go into the key, so a font file that was replaced under the same name gets a new key
// and its old entries are no longer found.
std::string FaceKey(const FaceIdentity& f) {
  Writer w;
  PutFace(w, f);
  return w.Bytes();
}

// The face must stay first: Read recovers it by parsing the head of the key and ignores the rest.
// A new text setting that changes how glyphs look has to be added here, or glyphs of different
// settings would share one set.
std::string SetKey(const GlyphSetKey& key) {
  Writer w;
  PutFace(w, key.face);
  w.Put<std::int32_t>(key.emPixels);
  w.Put<std::uint8_t>(key.embolden);
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.antialias));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.hinting));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.hintStyle));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.rgba));
  return w.Bytes();
}

void PutDesign(Writer& w, const FontDesign& d) {
  for (long v : {d.unitsPerEm, d.cellAscent, d.cellDescent, d.averageWidth, d.underlineTop,
                 d.underlineHeight})
    w.Put<std::int64_t>(v);
}

bool GetDesign(Reader& r, FontDesign& d) {
  for (long* v : {&d.unitsPerEm, &d.cellAscent, &d.cellDescent, &d.averageWidth, &d.underlineTop,
                  &d.underlineHeight}) {
    std::int64_t x = 0;
    if (!r.Get(x)) return false;
    *v = static_cast<long>(x);
  }
  // A design without a positive unitsPerEm makes the whole read fail.
  return d.unitsPerEm > 0;
}

void PutGlyph(Writer& w, char32_t cp, const FontGlyph& g) {
  w.Put<std::uint32_t>(cp);
  w.Put<std::uint8_t>(g.subpixel);
  for (int v : {g.width, g.height, g.left, g.top, g.advance}) w.Put<std::int32_t>(v);
  w.PutBytes(std::string_view(reinterpret_cast<const char*>(g.mask.data()), g.mask.size()));
}

bool GetGlyph(Reader& r, char32_t& cp, FontGlyph& g) {
  std::uint32_t code = 0;
  std::uint8_t subpixel = 0;
  std::int32_t v[5] = {};
  std::string mask;
  // The flag was written from a bool, so a value other than 0 or 1 shows damaged data.
  if (!r.Get(code) || !r.Get(subpixel) || subpixel > 1) return false;
  for (std::int32_t& x : v)
    if (!r.Get(x)) return false;
  if (!r.GetBytes(mask)) return false;
  // The sides are checked before they are multiplied: negative ones would turn into huge unsigned
  // sizes.
  if (v[0] < 0 || v[1] < 0 || v[0] > kMaxGlyphSide || v[1] > kMaxGlyphSide) return false;
  // The mask has one byte per pixel, or three with subpixel rendering: a 10 by 12 glyph needs 120
  // or 360 bytes. Code that walks the mask by width and height can therefore rely on its size.
  if (mask.size() != static_cast<std::size_t>(v[0]) * v[1] * (subpixel ? 3 : 1)) return false;
  cp = code;
  g.subpixel = subpixel;
  g.width = v[0];
  g.height = v[1];
  g.left = v[2];
  g.top = v[3];
  g.advance = v[4];
  g.mask.assign(mask.begin(), mask.end());
  return true;
}

}  // namespace

std::optional<FaceIdentity> IdentifyFace(const std::string& file, int index) {
  struct stat st {};
  // Only a regular file is identified. The index is copied as given and not checked against the
  // faces in the file.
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

// Everything is parsed into locals and moved out at the end, so a failure at any point leaves
// `into` and `renderer` as they were. It needs path_ to be set; both callers check that first.
bool GlyphImageCache::Read(Contents& into, std::string& renderer,
                           const std::function<bool(const std::string&)>& wanted) const {
  const std::string bytes = ReadSmallFile(*path_, kMaxFileSize);
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) return false;
  Reader r(std::string_view(bytes).substr(kMagic.size()));
  std::string engine;
  // The renderer is tested before the entries are parsed, so a file of another renderer costs no
  // further work.
  if (!r.GetBytes(engine) || engine.empty() || !wanted(engine)) return false;
  Contents c;
  std::uint32_t faces = 0;
  if (!r.Get(faces)) return false;
  for (std::uint32_t i = 0; i < faces; ++i) {
    FaceIdentity face;
    FontDesign design;
    if (!GetFace(r, face) || !GetDesign(r, design)) return false;
    c.designs[FaceKey(face)] = {face, design};
  }
  std::uint32_t sets = 0;
  if (!r.Get(sets)) return false;
  for (std::uint32_t i = 0; i < sets; ++i) {
    std::string key;
    std::uint32_t glyphs = 0;
    GlyphSetKey parsed;
    if (!r.GetBytes(key)) return false;
    // The key is kept as raw bytes for lookups; only its face is decoded, because Save needs that
    // to check the font file.
    Reader k(key);
    if (!GetFace(k, parsed.face)) return false;
    if (!r.Get(glyphs)) return false;
    auto& set = c.sets[key];
    c.setFaces[key] = parsed.face;
    for (std::uint32_t j = 0; j < glyphs; ++j) {
      char32_t cp = 0;
      FontGlyph g;
      if (!GetGlyph(r, cp, g)) return false;
      set[cp] = std::move(g);
    }
  }
  // Bytes left over mean the counts did not fit the data, so nothing of the file is used.
  if (!r.AtEnd()) return false;
  into = std::move(c);
  renderer = std::move(engine);
  return true;
}

void GlyphImageCache::Load() {
  if (loaded_) return;
  // Set before reading, so a file that is absent or refused is tried once and the cache then
  // starts empty.
  loaded_ = true;
  if (path_) Read(contents_, fileRenderer_, accepts_);
}

void GlyphImageCache::UseRenderer(const std::string& renderer) {
  // Loading comes first so that fileRenderer_ is known for the comparison. On a mismatch this
  // run's earlier entries go too, and pointers from FindGlyphs and FindGlyph become invalid.
  Load();
  if (renderer != fileRenderer_) contents_ = {};
  fileRenderer_ = renderer_ = renderer;
}

std::optional<FontDesign> GlyphImageCache::FindDesign(const FaceIdentity& face) {
  Load();
  const auto it = contents_.designs.find(FaceKey(face));
  if (it == contents_.designs.end()) return std::nullopt;
  return it->second.second;
}

void GlyphImageCache::KeepDesign(const FaceIdentity& face, const FontDesign& design) {
  // Without this a later Load would replace contents_ whole and lose the entry kept here.
  Load();
  contents_.designs[FaceKey(face)] = {face, design};
  changed_ = true;
}

const GlyphImageCache::GlyphSet* GlyphImageCache::FindGlyphs(const GlyphSetKey& key) {
  Load();
  const auto set = contents_.sets.find(SetKey(key));
  return set == contents_.sets.end() ? nullptr : &set->second;
}

// The pointer leads into the cache itself. Keeping other glyphs does not move it, as both maps
// leave their elements in place.
const FontGlyph* GlyphImageCache::FindGlyph(const GlyphSetKey& key, char32_t cp) {
  const GlyphSet* set = FindGlyphs(key);
  if (!set) return nullptr;
  const auto glyph = set->find(cp);
  return glyph == set->end() ? nullptr : &glyph->second;
}

void GlyphImageCache::KeepGlyph(const GlyphSetKey& key, char32_t cp, const FontGlyph& glyph) {
  Load();
  const std::string k = SetKey(key);
  contents_.sets[k][cp] = glyph;
  contents_.setFaces[k] = key.face;
  changed_ = true;
}

void GlyphImageCache::Save() {
  if (!path_ || !changed_ || renderer_.empty()) return;
  changed_ = false;
  // What other runs with the same renderer kept meanwhile stays, unless this run kept the same.
  Contents merged;
  std::string ignored;
  // Stricter than accepts_: merging needs the very renderer of this run, as the file names just
  // one for all its glyphs.
  const auto same = [this](const std::string& r) { return r == renderer_; };
  if (Read(merged, ignored, same)) {
    for (auto& [key, design] : contents_.designs) merged.designs[key] = design;
    for (auto& [key, set] : contents_.sets) {
      for (auto& [cp, glyph] : set) merged.sets[key][cp] = glyph;
      merged.setFaces[key] = contents_.setFaces[key];
    }
  } else {
    merged = contents_;
  }
  // Faces whose files changed or went away are left out, with their glyphs.
  std::map<std::string, bool> current;
  // Each face is looked up on disk once and the answer remembered. The counting and writing loops
  // below must agree: a font file changing between them would otherwise make a count wrong and the
  // whole file unreadable.
  auto isCurrent = [&current](const FaceIdentity& face) {
    const std::string key = FaceKey(face);
    auto it = current.find(key);
    if (it == current.end())
      it = current.emplace(key, IdentifyFace(face.file, face.index) == face).first;
    return it->second;
  };
  std::string out(kMagic);
  Writer body;
  body.PutBytes(renderer_);
  // The writer only appends, so the number of entries has to be counted before the first one is
  // written.
  std::uint32_t faces = 0;
  for (const auto& [key, design] : merged.designs) faces += isCurrent(design.first);
  body.Put<std::uint32_t>(faces);
  for (const auto& [key, design] : merged.designs) {
    if (!isCurrent(design.first)) continue;
    PutFace(body, design.first);
    PutDesign(body, design.second);
  }
  std::uint32_t sets = 0;
  for (const auto& [key, set] : merged.sets) sets += isCurrent(merged.setFaces[key]);
  body.Put<std::uint32_t>(sets);
  for (const auto& [key, set] : merged.sets) {
    if (!isCurrent(merged.setFaces[key])) continue;
    body.PutBytes(key);
    body.Put<std::uint32_t>(static_cast<std::uint32_t>(set.size()));
    for (const auto& [cp, glyph] : set) PutGlyph(body, cp, glyph);
  }
  out += body.Bytes();
  // Read passes the same limit to ReadSmallFile, so a larger result is not written and the
  // existing file stays.
  if (out.size() > kMaxFileSize) return;
  ReplaceFile(*path_, out);
}

std::optional<std::string> DefaultGlyphCachePath(const std::string& program) {
  const std::optional<std::string> folder = UserCacheFolder();
  // A slash in the name would lead to another folder, so such a name gets no cache. The name
  // "notes" gives "glyphs-notes" in the user's cache folder.
  if (!folder || program.empty() || program.find('/') != std::string::npos) return std::nullopt;
  return *folder + "/glyphs-" + program;
}

}  // namespace sys
