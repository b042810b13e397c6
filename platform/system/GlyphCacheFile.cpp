/*
 * Encodes rendered glyphs and face design values as one binary file and decodes it again: a magic
 * line, the renderer, the counted faces, then the counted glyph sets. GlyphFileWriter builds the
 * bytes; ReadGlyphFile checks every record without copying masks, and ReadGlyphs later unpacks a
 * single set. The renderer and the set keys it hands out are views, so the bytes passed in must
 * outlive the GlyphFile. Each Put function has to write the same fields, in the same order and
 * widths, as its Get partner reads.
 */
#include "GlyphCacheFile.h"

#include <cstring>

namespace sys {
namespace {

constexpr std::string_view kMagic = "classicdesk glyphs 1\n";
// A glyph larger than this is no text any window draws.
constexpr std::int64_t kMaxGlyphSide = 8192;

// Appends values in the machine's own byte order: the file never leaves the machine.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  template <typename T>
  void Put(T value) {
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // The length goes first in four bytes, so "abc" takes seven.
  void PutBytes(std::string_view bytes) {
    Put<std::uint32_t>(static_cast<std::uint32_t>(bytes.size()));
    out_.append(bytes);
  }

 private:
  std::string& out_;
};

// Takes values off the front of a view, checking the length before each one, so that a cut-off
// file ends in false and not in a read past its end. GetBytes may fail with the length already
// consumed, so reading must stop at the first failure.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <typename T>
  bool Get(T& value) {
    if (in_.size() < sizeof value) return false;
    // Copied because a value may start at any offset, aligned or not.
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
  bool Skip(std::size_t n) {
    if (in_.size() < n) return false;
    in_.remove_prefix(n);
    return true;
  }
  std::string_view Rest() const { return in_; }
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

// The numbers go straight into `f`, which a failure therefore leaves half filled; callers must
// discard it.
bool GetFace(Reader& r, FaceIdentity& f) {
  std::string_view file;
  std::int32_t index = 0;
  if (!r.GetBytes(file) || !r.Get(index) || !r.Get(f.size) || !r.Get(f.seconds) ||
      !r.Get(f.nanoseconds) || !r.Get(f.inode) || !r.Get(f.device))
    return false;
  f.file = file;
  f.index = index;
  return true;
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
  // A design without a positive number of units per em is refused even when all its bytes are
  // there.
  return d.unitsPerEm > 0;
}

void PutGlyph(Writer& w, char32_t cp, const FontGlyph& g) {
  w.Put<std::uint32_t>(cp);
  w.Put<std::uint8_t>(g.subpixel);
  for (int v : {g.width, g.height, g.left, g.top, g.advance}) w.Put<std::int32_t>(v);
  w.PutBytes(std::string_view(reinterpret_cast<const char*>(g.mask.data()), g.mask.size()));
}

// Reads one glyph; its mask is left in the file's bytes.
bool GetGlyph(Reader& r, char32_t& cp, FontGlyph& g, std::string_view& mask) {
  std::uint32_t code = 0;
  std::uint8_t subpixel = 0;
  std::int32_t v[5] = {};
  if (!r.Get(code) || !r.Get(subpixel) || subpixel > 1) return false;
  for (std::int32_t& x : v)
    if (!r.Get(x)) return false;
  if (!r.GetBytes(mask)) return false;
  // Checked before the multiplication below, where a negative side would turn into a huge size.
  if (v[0] < 0 || v[1] < 0 || v[0] > kMaxGlyphSide || v[1] > kMaxGlyphSide) return false;
  // A 10 by 12 glyph must bring exactly 120 bytes, or 360 with subpixel rendering, which takes
  // three per pixel.
  if (mask.size() != static_cast<std::size_t>(v[0]) * v[1] * (subpixel ? 3 : 1)) return false;
  cp = code;
  g.subpixel = subpixel;
  g.width = v[0];
  g.height = v[1];
  g.left = v[2];
  g.top = v[3];
  g.advance = v[4];
  return true;
}

}  // namespace

std::string FaceKey(const FaceIdentity& face) {
  std::string out;
  Writer w(out);
  PutFace(w, face);
  return out;
}

// The face comes first, so ReadGlyphFile can recover it from the key with GetFace and leave the
// rest undecoded.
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

// Stale means another format or a refused renderer, and leaves `problem` empty; Damaged says in
// `problem` what is wrong. `into` changes only when the result is Whole.
GlyphFileCheck ReadGlyphFile(std::string_view bytes,
                             const std::function<bool(const std::string&)>& accepts,
                             GlyphFile& into, std::string& problem) {
  problem.clear();
  if (bytes.substr(0, kMagic.size()) != kMagic) return GlyphFileCheck::Stale;
  Reader r(bytes.substr(kMagic.size()));
  GlyphFile file;
  if (!r.GetBytes(file.renderer) || file.renderer.empty() || !accepts(std::string(file.renderer)))
    return GlyphFileCheck::Stale;
  const auto damaged = [&problem](const char* what) {
    problem = what;
    return GlyphFileCheck::Damaged;
  };
  std::uint32_t faces = 0;
  if (!r.Get(faces)) return damaged("it is cut short");
  for (std::uint32_t i = 0; i < faces; ++i) {
    FaceIdentity face;
    FontDesign design;
    if (!GetFace(r, face) || !GetDesign(r, design)) return damaged("a face's values are damaged");
    file.faces.emplace_back(std::move(face), design);
  }
  std::uint32_t sets = 0;
  if (!r.Get(sets)) return damaged("it is cut short");
  for (std::uint32_t i = 0; i < sets; ++i) {
    GlyphFile::Set set;
    // Marks where the record begins, so that it can be cut out once its end is known.
    const std::string_view start = r.Rest();
    if (!r.GetBytes(set.keyBytes)) return damaged("it is cut short");
    Reader k(set.keyBytes);
    if (!GetFace(k, set.key.face)) return damaged("a glyph set's name is damaged");
    if (!r.Get(set.count)) return damaged("it is cut short");
    set.glyphs = r.Rest();
    // Glyphs carry no total length, so walking them all is the only way to find where the next set
    // starts.
    for (std::uint32_t j = 0; j < set.count; ++j) {
      char32_t cp = 0;
      FontGlyph g;
      std::string_view mask;
      if (!GetGlyph(r, cp, g, mask)) return damaged("a glyph is damaged");
    }
    // What the walk consumed is the difference in length: 500 bytes left before and 380 after make
    // 120 bytes of glyphs.
    set.glyphs = set.glyphs.substr(0, set.glyphs.size() - r.Rest().size());
    // Holds key, count and glyphs, the layout SetRecord produces.
    set.record = start.substr(0, start.size() - r.Rest().size());
    file.sets.push_back(std::move(set));
  }
  if (!r.AtEnd()) return damaged("it goes on past its end");
  into = std::move(file);
  return GlyphFileCheck::Whole;
}

GlyphSet ReadGlyphs(const GlyphFile::Set& set) {
  GlyphSet glyphs;
  glyphs.reserve(set.count);
  Reader r(set.glyphs);
  for (std::uint32_t j = 0; j < set.count; ++j) {
    char32_t cp = 0;
    FontGlyph g;
    std::string_view mask;
    if (!GetGlyph(r, cp, g, mask)) break;  // checked when the file was read
    g.mask.assign(mask.begin(), mask.end());
    glyphs[cp] = std::move(g);
  }
  return glyphs;
}

// The face count is written as zero and its offset kept, for Face to overwrite as faces arrive.
GlyphFileWriter::GlyphFileWriter(std::string_view renderer) : out_(kMagic) {
  Writer w(out_);
  w.PutBytes(renderer);
  facesAt_ = out_.size();
  w.Put<std::uint32_t>(0);
}

void GlyphFileWriter::Face(const FaceIdentity& face, const FontDesign& design) {
  Writer w(out_);
  PutFace(w, face);
  PutDesign(w, design);
  ++faces_;
  // Found by offset each time, since appending may have moved the buffer.
  std::memcpy(out_.data() + facesAt_, &faces_, sizeof faces_);
}

std::string GlyphFileWriter::SetRecord(const GlyphSetKey& key, const GlyphSet& glyphs) {
  std::string out;
  Writer w(out);
  w.PutBytes(SetKey(key));
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(glyphs.size()));
  for (const auto& [cp, glyph] : glyphs) PutGlyph(w, cp, glyph);
  return out;
}

// Sets gather in a buffer of their own, so Face and Add may be called in any order.
void GlyphFileWriter::Add(std::string_view setRecord) {
  sets_.append(setRecord);
  ++setCount_;
}

// The length Finish would return now, with the set count it puts between the two buffers.
std::size_t GlyphFileWriter::Size() const {
  return out_.size() + sizeof setCount_ + sets_.size();
}

// Works on a copy, so more faces and sets can still be added afterwards.
std::string GlyphFileWriter::Finish() {
  std::string out = out_;
  Writer w(out);
  w.Put<std::uint32_t>(setCount_);
  out += sets_;
  return out;
}

}  // namespace sys
