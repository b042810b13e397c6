#pragma once
// The glyphs a program rendered and the design values of the faces it used, kept in a file of
// the user's cache folder for its next start: a start whose font files and text settings have
// not changed then opens, sizes, hints and renders no face for the text it draws, which is most
// of the work of its first frame. A face is known by its file's size, time and inode; a changed
// file, other text settings, another FreeType or another size is another entry.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "GlyphCacheFile.h"

namespace sys {

// The face file as it is now; empty when it cannot be looked at.
std::optional<FaceIdentity> IdentifyFace(const std::string& file, int index);

class GlyphImageCache {
 public:
  // Without a path nothing is kept. A file names the renderer that rendered its glyphs (which
  // FreeType, set up how); one whose renderer `accepts` refuses is not read. A file that is
  // damaged, holds a value no face gives or is no regular file of the user's own is named on
  // standard error, not read, and rebuilt.
  GlyphImageCache(std::optional<std::string> path,
                  std::function<bool(const std::string& renderer)> accepts);

  // The renderer of the glyphs kept from now on; what was read from a file of another is
  // forgotten. Nothing is written before it is known, nor when it is empty.
  void UseRenderer(const std::string& renderer);

  std::optional<FontDesign> FindDesign(const FaceIdentity& face);
  void KeepDesign(const FaceIdentity& face, const FontDesign& design);
  using GlyphSet = sys::GlyphSet;
  // Every glyph kept of the set; nullptr when there is none.
  const GlyphSet* FindGlyphs(const GlyphSetKey& key);
  const FontGlyph* FindGlyph(const GlyphSetKey& key, char32_t cp);
  void KeepGlyph(const GlyphSetKey& key, char32_t cp, const FontGlyph& glyph);

  // Writes the file when something was kept since it was read, or when it could not be read (it
  // was damaged, of another renderer), together with what other runs of the program wrote
  // meanwhile, leaving out the faces whose files have changed and, past the file's cap, the sets
  // this run did not use. The file is replaced whole, so that a program starting meanwhile never
  // reads half of one.
  void Save();

 private:
  // A set's glyphs with its key, as read from the file when first asked for or as kept.
  struct Set {
    GlyphSetKey key;
    GlyphSet glyphs;
  };
  // The file as it is now, if it is whole and `wanted` takes its renderer; `bytes` holds what
  // `file` views.
  bool Read(std::string& bytes, GlyphFile& file,
            const std::function<bool(const std::string&)>& wanted) const;
  void Load();
  // Names what is wrong with the file on standard error; it is written again by Save.
  void Rebuild(const std::string& problem);
  void Forget();

  std::optional<std::string> path_;
  std::function<bool(const std::string&)> accepts_;
  std::string fileRenderer_;  // of what was read
  std::string renderer_;      // of what is kept from now on
  bool loaded_ = false;
  bool changed_ = false;
  std::string fileBytes_;  // of the file read, which unread_ views
  std::map<std::string, std::pair<FaceIdentity, FontDesign>> designs_;  // by face key
  std::map<std::string, GlyphFile::Set> unread_;  // the file's sets not asked for, by set key
  std::map<std::string, Set> sets_;               // the sets asked for or kept, by set key
};

// $XDG_CACHE_HOME/classicdesk/glyphs-NAME (or under ~/.cache) for the program NAME; none where
// there is no home.
std::optional<std::string> DefaultGlyphCachePath(const std::string& program);

}  // namespace sys
