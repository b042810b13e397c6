#pragma once
// The glyphs a program rendered and the design values of the faces it used, kept in a file of
// the user's cache folder for its next start: a start whose font files and text settings have
// not changed then opens, sizes, hints and renders no face for the text it draws, which is most
// of the work of its first frame. A face is known by its file's size, time and inode; a changed
// file, other text settings, another FreeType or another size is another entry.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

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

// The face file as it is now; empty when it cannot be looked at.
std::optional<FaceIdentity> IdentifyFace(const std::string& file, int index);

// The glyphs of one face at one size, emboldened or not, under one set of text settings.
struct GlyphSetKey {
  FaceIdentity face;
  int emPixels = 0;
  bool embolden = false;
  TextRendering rendering;
};

class GlyphImageCache {
 public:
  // Without a path nothing is kept. A file names the renderer that rendered its glyphs (which
  // FreeType, set up how); one whose renderer `accepts` refuses is not read.
  GlyphImageCache(std::optional<std::string> path,
                  std::function<bool(const std::string& renderer)> accepts);

  // The renderer of the glyphs kept from now on; what was read from a file of another is
  // forgotten. Nothing is written before it is known, nor when it is empty.
  void UseRenderer(const std::string& renderer);

  std::optional<FontDesign> FindDesign(const FaceIdentity& face);
  void KeepDesign(const FaceIdentity& face, const FontDesign& design);
  using GlyphSet = std::unordered_map<char32_t, FontGlyph>;
  // Every glyph kept of the set; nullptr when there is none.
  const GlyphSet* FindGlyphs(const GlyphSetKey& key);
  const FontGlyph* FindGlyph(const GlyphSetKey& key, char32_t cp);
  void KeepGlyph(const GlyphSetKey& key, char32_t cp, const FontGlyph& glyph);

  // Writes the file when something was kept since it was read, together with what other runs
  // of the program wrote meanwhile, leaving out the faces whose files have changed. The file is
  // replaced whole, so that a program starting meanwhile never reads half of one.
  void Save();

 private:
  struct Contents {
    std::map<std::string, std::pair<FaceIdentity, FontDesign>> designs;  // by face
    std::map<std::string, GlyphSet> sets;                                // by set key
    std::map<std::string, FaceIdentity> setFaces;                        // each set's face
  };
  void Load();
  // The file's contents and renderer, if `wanted` takes its renderer.
  bool Read(Contents& into, std::string& renderer,
            const std::function<bool(const std::string&)>& wanted) const;

  std::optional<std::string> path_;
  std::function<bool(const std::string&)> accepts_;
  std::string fileRenderer_;  // of what was read
  std::string renderer_;      // of what is kept from now on
  bool loaded_ = false;
  bool changed_ = false;
  Contents contents_;
};

// $XDG_CACHE_HOME/classicdesk/glyphs-NAME (or under ~/.cache) for the program NAME; none where
// there is no home.
std::optional<std::string> DefaultGlyphCachePath(const std::string& program);

}  // namespace sys
