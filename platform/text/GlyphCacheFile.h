#pragma once
// The layout of a glyph cache file (GlyphImageCache): the renderer that rendered its glyphs, the
// design values of the faces, then the glyphs in sets (one face at one size under one set of
// text settings), each kind in the order of its key, and last a checksum of every byte before it.
// A file is checked whole when it is read, the checksum first: one value out of the range the
// code that uses it can carry refuses the whole file. The glyphs of a set stay in the file's
// bytes until the set is asked for, so that a start copies only the glyphs it draws.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FontDesign.h"
#include "FontGlyph.h"
#include "TextRendering.h"

namespace sys {

struct FaceIdentity {
  std::string file;
  int index = 0;
  std::int64_t size = 0;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;

  friend bool operator==(const FaceIdentity&, const FaceIdentity&) = default;
};

// The glyphs of one face at one size, emboldened or not, under one set of text settings.
struct GlyphSetKey {
  FaceIdentity face;
  int emPixels = 0;
  bool embolden = false;
  TextRendering rendering;
};

using GlyphSet = std::unordered_map<char32_t, FontGlyph>;

// Whether a value can be kept: a face's design values against its design size, a set's size, a
// glyph's box and advance against the set's size and its image against its box. A real face may
// give others; they are used, never kept.
bool DesignInRange(const FontDesign& design);
bool SetKeyInRange(const GlyphSetKey& key);
bool GlyphInRange(int emPixels, const FontGlyph& glyph);

// A face's name in lookups, and a set's.
std::string FaceKey(const FaceIdentity& face);
std::string SetKey(const GlyphSetKey& key);

// What a file holds, as views into its bytes.
struct GlyphFile {
  struct Set {
    GlyphSetKey key;
    std::string_view keyBytes;  // SetKey(key), as the file spells it
    std::string_view record;    // the whole set, for writing it again unchanged
    std::uint32_t count = 0;
    std::string_view glyphs;  // its glyphs' records
  };
  std::string_view renderer;
  std::vector<std::pair<FaceIdentity, FontDesign>> faces;
  std::vector<Set> sets;
};

enum class GlyphFileCheck {
  Whole,    // read
  Stale,    // another version of the layout, or another renderer's glyphs: replaced silently
  Damaged,  // not a whole file of ours, or a value no face gives: `problem` says what
};

// Reads and checks `bytes`; `into` views them. `accepts` decides whether the glyphs of a renderer
// are of use.
GlyphFileCheck ReadGlyphFile(std::string_view bytes,
                             const std::function<bool(const std::string&)>& accepts,
                             GlyphFile& into, std::string& problem);

// The glyphs of a set of a file ReadGlyphFile took.
GlyphSet ReadGlyphs(const GlyphFile::Set& set);

// Writes a file of faces and sets, added in any order (one added again replaces the first), then
// sealed by Finish. Writes whatever it is given: what is kept is checked before it is kept.
class GlyphFileWriter {
 public:
  explicit GlyphFileWriter(std::string_view renderer);
  void Face(const FaceIdentity& face, const FontDesign& design);
  // A set's record, to be added with Add (the cache chooses which fit).
  static std::string SetRecord(const GlyphSetKey& key, const GlyphSet& glyphs);
  void Add(std::string_view setRecord);
  // How large the file is with what was added so far.
  std::size_t Size() const;
  std::string Finish() const;

 private:
  std::string renderer_;
  std::map<std::string, std::string> faces_;  // records by key
  std::map<std::string, std::string> sets_;
  std::size_t size_ = 0;  // of the records
};

}  // namespace sys
