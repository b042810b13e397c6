/*
 * Turns faces and glyph sets into one checksummed block of bytes and back. ReadGlyphFile checks
 * the layout mark, the checksum, the renderer and then every record, and leaves views into the
 * caller's bytes; ReadGlyphs later copies out the glyphs of one set. GlyphFileWriter collects
 * finished records in maps sorted by key, and Finish joins them in the order the reader insists
 * on. Each Put function has a Get function that must list the same fields with the same widths in
 * the same order. A change to either side changes the layout, which kMagic names.
 */
#include "GlyphCacheFile.h"

#include <cstring>
#include <map>

#include "ContentHash.h"
#include "Font.h"

namespace sys {
namespace {

constexpr std::string_view kMagic = "classicdesk glyphs 2\n";
// Earlier layouts: replaced without a word.
constexpr std::string_view kFamily = "classicdesk glyphs ";
constexpr std::size_t kSealSize = sizeof(std::uint64_t);

// What the code that uses the values can carry. FreeType holds a design size in 16 bits. A
// design metric of up to 8 em stays inside the coordinate range even at the largest font
// (8 x 4096 px = 32768 px); no face's cell comes near it.
constexpr std::int64_t kMaxUnitsPerEm = 0xFFFF;
constexpr std::int64_t kMaxDesignEms = 8;
// A glyph's box and advance: up to 8 em of its size, and a few pixels more, which emboldening,
// hinting and the colour filter add at small sizes.
constexpr std::int64_t kMaxGlyphEms = 8;
constexpr std::int64_t kGlyphSlack = 64;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
// Longer than any font path; the name is kept in every set's key.
constexpr std::size_t kMaxPathSize = 4096;

// Appends values in the machine's own byte order: the file never leaves the machine.
class Writer {
 public:
  // The string is held by reference and must outlive the writer.
  explicit Writer(std::string& out) : out_(out) {}
  // Callers that name T fix the width in the file, whatever type the argument has.
  template <typename T>
  void Put(T value) {
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // A 32-bit length goes before the bytes, so "abc" takes 7 bytes.
  void PutBytes(std::string_view bytes) {
    Put<std::uint32_t>(static_cast<std::uint32_t>(bytes.size()));
    out_.append(bytes);
  }

 private:
  std::string& out_;
};

// A cursor that takes values off the front of a view. Values lie unaligned in the file, hence
// memcpy instead of a cast pointer. What GetBytes returns still points into the original bytes,
// and a length greater than what is left is refused before it is used.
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
  bool GetBytes(std::string_view& bytes) {
    std::uint32_t size = 0;
    if (!Get(size) || in_.size() < size) return false;
    bytes = in_.substr(0, size);
    in_.remove_prefix(size);
    return true;
  }
  std::string_view Rest() const { return in_; }
  bool AtEnd() const { return in_.empty(); }

 private:
  std::string_view in_;
};

// The reason a file is refused: the first value found out of range.
struct Damage {
  const char* what;
};

// These bytes are also the face's key (FaceKey) and the start of a set's key. Sorting by key
// therefore compares raw bytes, beginning with the length of the path, and is not alphabetical.
void PutFace(Writer& w, const FaceIdentity& f) {
  w.PutBytes(f.file);
  w.Put<std::int32_t>(f.index);
  w.Put<std::int64_t>(f.size);
  w.Put<std::int64_t>(f.seconds);
  w.Put<std::int64_t>(f.nanoseconds);
  w.Put<std::uint64_t>(f.inode);
  w.Put<std::uint64_t>(f.device);
}

// The path must be absolute, and a zero byte in it is refused because it would end the name early
// once passed on as a C string.
bool FaceInRange(const FaceIdentity& f) {
  return !f.file.empty() && f.file.size() <= kMaxPathSize && f.file[0] == '/' &&
         f.file.find('\0') == std::string::npos && f.index >= 0 && f.size > 0 &&
         f.nanoseconds >= 0 && f.nanoseconds <= 999999999;
}

// Reads a face identity; false when it is cut short, a Damage when a value is out of range.
bool GetFace(Reader& r, FaceIdentity& f) {
  std::string_view file;
  std::int32_t index = 0;
  if (!r.GetBytes(file) || !r.Get(index) || !r.Get(f.size) || !r.Get(f.seconds) ||
      !r.Get(f.nanoseconds) || !r.Get(f.inode) || !r.Get(f.device))
    return false;
  f.file = file;
  f.index = index;
  if (!FaceInRange(f)) throw Damage{"names a face file that cannot be"};
  return true;
}

// Relies on `last` being the highest enumerator: one added after it in the enum has to be named at
// the calls, or its values are refused.
template <typename Enum>
bool EnumInRange(std::uint8_t v, Enum last) {
  return v <= static_cast<std::uint8_t>(last);
}

// Parses the key's own bytes, which must be used up exactly. False means they were cut short; a
// value out of range is thrown as Damage.
bool GetSetKey(Reader& r, GlyphSetKey& key) {
  std::int32_t em = 0;
  std::uint8_t v[5] = {};
  if (!GetFace(r, key.face) || !r.Get(em)) return false;
  for (std::uint8_t& x : v)
    if (!r.Get(x)) return false;
  if (!r.AtEnd()) throw Damage{"holds a glyph set of another kind"};
  key.emPixels = em;
  key.embolden = v[0] != 0;
  key.rendering.antialias = static_cast<TextRendering::Switch>(v[1]);
  key.rendering.hinting = static_cast<TextRendering::Switch>(v[2]);
  key.rendering.hintStyle = static_cast<TextRendering::HintStyle>(v[3]);
  key.rendering.rgba = static_cast<TextRendering::Subpixel>(v[4]);
  // The raw bytes are tested, not the converted fields. An embolden byte of 2 would read as true,
  // yet SetKey spells true as 1, so the key in the file would no longer equal the one looked up.
  if (v[0] > 1 || !EnumInRange(v[1], TextRendering::Switch::On) ||
      !EnumInRange(v[2], TextRendering::Switch::On) ||
      !EnumInRange(v[3], TextRendering::HintStyle::Full) ||
      !EnumInRange(v[4], TextRendering::Subpixel::Vbgr))
    throw Damage{"holds glyphs of text settings that cannot be"};
  if (!SetKeyInRange(key)) throw Damage{"holds glyphs of a size no font has"};
  return true;
}

// The order of these six values is the order of `fields` in GetDesign.
void PutDesign(Writer& w, const FontDesign& d) {
  for (long v : {d.unitsPerEm, d.cellAscent, d.cellDescent, d.averageWidth, d.underlineTop,
                 d.underlineHeight})
    w.Put<std::int64_t>(v);
}

bool GetDesign(Reader& r, FontDesign& d) {
  std::int64_t v[6] = {};
  for (std::int64_t& x : v)
    if (!r.Get(x)) return false;
  // Checked before they are narrowed: a long may be narrower than the file's values.
  if (v[0] < 1 || v[0] > kMaxUnitsPerEm) throw Damage{"holds a design size out of range"};
  // Bounds follow the face's own design size: with 1000 units per em, each metric may lie from
  // -8000 to 8000.
  for (int i = 1; i < 6; ++i)
    if (v[i] < -kMaxDesignEms * v[0] || v[i] > kMaxDesignEms * v[0])
      throw Damage{"holds a face's metrics out of range"};
  long* fields[] = {&d.unitsPerEm,   &d.cellAscent,   &d.cellDescent,
                    &d.averageWidth, &d.underlineTop, &d.underlineHeight};
  for (int i = 0; i < 6; ++i) *fields[i] = static_cast<long>(v[i]);
  return true;
}

// At 16 pixels the limit is 8 x 16 + 64 = 192: width, height and advance may be 0 to 192, left and
// top -192 to 192.
bool BoxInRange(int emPixels, const FontGlyph& g) {
  const std::int64_t limit = kMaxGlyphEms * emPixels + kGlyphSlack;
  const auto within = [limit](std::int64_t v, std::int64_t low) { return v >= low && v <= limit; };
  return within(g.width, 0) && within(g.height, 0) && within(g.left, -limit) &&
         within(g.top, -limit) && within(g.advance, 0);
}

// Bytes of a glyph's image: 10 x 12 pixels take 120 bytes, or 360 with subpixels. Negative sides
// would wrap in the unsigned product, so callers test BoxInRange first.
std::uint64_t MaskSize(const FontGlyph& g) {
  return static_cast<std::uint64_t>(g.width) * static_cast<std::uint64_t>(g.height) *
         (g.subpixel ? 3 : 1);
}

// A record is 25 bytes of fixed fields, then the length of the image and the image itself.
void PutGlyph(Writer& w, char32_t cp, const FontGlyph& g) {
  w.Put<std::uint32_t>(cp);
  w.Put<std::uint8_t>(g.subpixel);
  for (int v : {g.width, g.height, g.left, g.top, g.advance}) w.Put<std::int32_t>(v);
  w.PutBytes(std::string_view(reinterpret_cast<const char*>(g.mask.data()), g.mask.size()));
}

// Reads one glyph of a set at `emPixels`; its mask is left in the file's bytes.
bool GetGlyph(Reader& r, int emPixels, char32_t& cp, FontGlyph& g, std::string_view& mask) {
  std::uint32_t code = 0;
  std::uint8_t subpixel = 0;
  std::int32_t v[5] = {};
  if (!r.Get(code) || !r.Get(subpixel)) return false;
  for (std::int32_t& x : v)
    if (!r.Get(x)) return false;
  if (!r.GetBytes(mask)) return false;
  if (code > kMaxCodePoint) throw Damage{"holds a glyph of no character"};
  if (subpixel > 1) throw Damage{"holds a glyph of another kind"};
  cp = code;
  g.subpixel = subpixel;
  g.width = v[0];
  g.height = v[1];
  g.left = v[2];
  g.top = v[3];
  g.advance = v[4];
  // The box is checked before the image, since MaskSize needs sides that are not negative.
  if (!BoxInRange(emPixels, g)) throw Damage{"holds a glyph out of range for its size"};
  if (mask.size() != MaskSize(g)) throw Damage{"holds a glyph image of another size"};
  return true;
}

}  // namespace

// Applies the same limits as GetDesign. The two must stay in step: a design accepted here but
// refused there would make the whole file count as damaged on the next read.
bool DesignInRange(const FontDesign& d) {
  const std::int64_t upem = d.unitsPerEm;
  if (upem < 1 || upem > kMaxUnitsPerEm) return false;
  for (long v : {d.cellAscent, d.cellDescent, d.averageWidth, d.underlineTop, d.underlineHeight})
    if (v < -kMaxDesignEms * upem || v > kMaxDesignEms * upem) return false;
  return true;
}

bool SetKeyInRange(const GlyphSetKey& key) {
  return FaceInRange(key.face) && key.emPixels >= 1 && key.emPixels <= kMaxFontHeight;
}

bool GlyphInRange(int emPixels, const FontGlyph& g) {
  return BoxInRange(emPixels, g) && g.mask.size() == MaskSize(g);
}

// The key holds size, times and inode besides the path, so a replaced font file gets a new key and
// old entries are not found for it.
std::string FaceKey(const FaceIdentity& face) {
  std::string out;
  Writer w(out);
  PutFace(w, face);
  return out;
}

// GetSetKey reads these fields back in this order, and the result must match the key bytes in the
// file exactly, because lookups compare the strings.
std::string SetKey(const GlyphSetKey& key) {
  std::string out;
  Writer w(out);
  PutFace(w, key.face);
  w.Put<std::int32_t>(key.emPixels);
  w.Put<std::uint8_t>(key.embolden);
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.antialias));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.hinting));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.hintStyle));
  w.Put<std::uint8_t>(static_cast<std::uint8_t>(key.rendering.rgba));
  return out;
}

// `into` is assigned only when the whole file has passed. Its views point into `bytes`, which the
// caller must keep alive and unchanged as long as they are used.
GlyphFileCheck ReadGlyphFile(std::string_view bytes,
                             const std::function<bool(const std::string&)>& accepts,
                             GlyphFile& into, std::string& problem) {
  problem.clear();
  const auto damaged = [&problem](const char* what) {
    problem = what;
    return GlyphFileCheck::Damaged;
  };
  // substr stops at the end of the text, so a file shorter than the mark just compares unequal.
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    if (bytes.substr(0, kFamily.size()) == kFamily) return GlyphFileCheck::Stale;
    return damaged("is no font cache file");
  }
  // Without this test the subtraction below could wrap, or the seal could overlap the mark.
  if (bytes.size() < kMagic.size() + kSealSize) return damaged("is cut short");
  // The seal first: a file a disk or a crash changed is refused before any value of it is read.
  const std::string_view content = bytes.substr(0, bytes.size() - kSealSize);
  std::uint64_t seal = 0;
  std::memcpy(&seal, bytes.data() + content.size(), kSealSize);
  if (seal != ContentHash(content)) return damaged("fails its checksum");
  Reader r(content.substr(kMagic.size()));
  GlyphFile file;
  if (!r.GetBytes(file.renderer) || file.renderer.empty()) return damaged("is cut short");
  // Asked after the checksum but before the records, so a file of an unwanted renderer is Stale
  // without its faces and sets being parsed.
  if (!accepts(std::string(file.renderer))) return GlyphFileCheck::Stale;
  try {
    std::uint32_t faces = 0;
    if (!r.Get(faces)) return damaged("is cut short");
    std::string previous;
    for (std::uint32_t i = 0; i < faces; ++i) {
      FaceIdentity face;
      FontDesign design;
      if (!GetFace(r, face) || !GetDesign(r, design)) return damaged("is cut short");
      // In the order the writer puts them, each once.
      std::string key = FaceKey(face);
      // Strictly rising keys rule out duplicates as well as disorder.
      if (i > 0 && key <= previous) return damaged("holds a face out of order");
      previous = std::move(key);
      file.faces.emplace_back(std::move(face), design);
    }
    std::uint32_t sets = 0;
    if (!r.Get(sets)) return damaged("is cut short");
    std::string_view previousKey;
    for (std::uint32_t i = 0; i < sets; ++i) {
      GlyphFile::Set set;
      // Remembers where the set begins. The lengths of its views come from what is left
      // afterwards: if 500 bytes remained here and 380 remain after the last glyph, the record is
      // the first 120.
      const std::string_view start = r.Rest();
      if (!r.GetBytes(set.keyBytes)) return damaged("is cut short");
      Reader k(set.keyBytes);
      if (!GetSetKey(k, set.key)) return damaged("holds a glyph set of another kind");
      if (i > 0 && set.keyBytes <= previousKey) return damaged("holds a glyph set out of order");
      previousKey = set.keyBytes;
      if (!r.Get(set.count)) return damaged("is cut short");
      set.glyphs = r.Rest();
      char32_t previousCp = 0;
      // The count is not used to reserve memory. One that is too large ends at the first glyph
      // that cannot be read.
      for (std::uint32_t j = 0; j < set.count; ++j) {
        char32_t cp = 0;
        FontGlyph g;
        std::string_view mask;
        if (!GetGlyph(r, set.key.emPixels, cp, g, mask)) return damaged("is cut short");
        if (j > 0 && cp <= previousCp) return damaged("holds a glyph out of order");
        previousCp = cp;
      }
      set.glyphs = set.glyphs.substr(0, set.glyphs.size() - r.Rest().size());
      set.record = start.substr(0, start.size() - r.Rest().size());
      file.sets.push_back(std::move(set));
    }
  } catch (const Damage& d) {
    return damaged(d.what);
  }
  // Bytes left between the last set and the seal refuse the file, even though the checksum covers
  // them.
  if (!r.AtEnd()) return damaged("goes on past its end");
  into = std::move(file);
  return GlyphFileCheck::Whole;
}

// Parses the set's records a second time and copies each image, so the result no longer depends on
// the file's bytes. Those bytes must still be there during the call.
GlyphSet ReadGlyphs(const GlyphFile::Set& set) {
  GlyphSet glyphs;
  glyphs.reserve(set.count);
  Reader r(set.glyphs);
  for (std::uint32_t j = 0; j < set.count; ++j) {
    char32_t cp = 0;
    FontGlyph g;
    std::string_view mask;
    try {
      if (!GetGlyph(r, set.key.emPixels, cp, g, mask)) break;
    } catch (const Damage&) {
      break;  // checked when the file was read: not for a set of a file that was
    }
    g.mask.assign(mask.begin(), mask.end());
    glyphs.emplace(cp, std::move(g));
  }
  return glyphs;
}

GlyphFileWriter::GlyphFileWriter(std::string_view renderer) : renderer_(renderer) {}

// size_ gains the new record and loses the one it replaces, which is empty for a new key.
// Replacing 100 bytes by 120 thus adds 20, and Size stays exact.
void GlyphFileWriter::Face(const FaceIdentity& face, const FontDesign& design) {
  std::string record;
  Writer w(record);
  PutFace(w, face);
  PutDesign(w, design);
  size_ += record.size();
  std::string& kept = faces_[FaceKey(face)];
  size_ -= kept.size();
  kept = std::move(record);
}

// The map sorts the glyphs by code point, since the hash table has no fixed order and
// ReadGlyphFile refuses glyphs out of order. It holds pointers to avoid copying images.
std::string GlyphFileWriter::SetRecord(const GlyphSetKey& key, const GlyphSet& glyphs) {
  std::map<char32_t, const FontGlyph*> ordered;
  for (const auto& [cp, glyph] : glyphs) ordered.emplace(cp, &glyph);
  std::string out;
  Writer w(out);
  w.PutBytes(SetKey(key));
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(ordered.size()));
  for (const auto& [cp, glyph] : ordered) PutGlyph(w, cp, *glyph);
  return out;
}

// Takes the key from the front of the record and stores the rest unexamined. A record too short to
// hold its key is ignored.
void GlyphFileWriter::Add(std::string_view setRecord) {
  Reader r(setRecord);
  std::string_view key;
  if (!r.GetBytes(key)) return;
  size_ += setRecord.size();
  std::string& kept = sets_[std::string(key)];
  size_ -= kept.size();
  kept = setRecord;
}

// Matches the length of what Finish returns: mark, renderer with its length, two counts, the
// records and the seal.
std::size_t GlyphFileWriter::Size() const {
  return kMagic.size() + sizeof(std::uint32_t) + renderer_.size() + 2 * sizeof(std::uint32_t) +
         size_ + kSealSize;
}

std::string GlyphFileWriter::Finish() const {
  std::string out(kMagic);
  out.reserve(Size());
  Writer w(out);
  w.PutBytes(renderer_);
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(faces_.size()));
  for (const auto& [key, record] : faces_) out += record;
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(sets_.size()));
  for (const auto& [key, record] : sets_) out += record;
  // The hash is computed before its own bytes are appended, so it covers everything ahead of it.
  w.Put<std::uint64_t>(ContentHash(out));
  return out;
}

}  // namespace sys
