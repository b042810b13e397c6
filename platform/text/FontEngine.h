#pragma once
// The one owner of FreeType and fontconfig: picks the face file for a family, and the faces to
// fall back to for characters it lacks, opens them at a pixel size and keeps them. Started lazily
// by the first font asked for, so a program that draws no text pays nothing; it never lists the
// installed fonts.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FaceChoice.h"
#include "FaceMatchCache.h"
#include "FileBlockCache.h"
#include "FontDesign.h"
#include "FontGlyph.h"
#include "GlyphImageCache.h"

namespace sys {

class FallbackRanking;

class FontEngine {
 public:
  // The program's engine, keeping its choices in the user's cache folder.
  static FontEngine& Instance();

  // Where an engine keeps what it found for later runs: the faces chosen for families
  // (FaceMatchCache) and the glyphs rendered with the faces' design values (GlyphImageCache).
  struct KeptFiles {
    std::optional<std::string> faceMatches;
    std::optional<std::string> glyphs;
  };
  // An engine of its own, keeping what it finds in `kept` (none: nothing kept). Writes the glyphs
  // it rendered when it goes.
  explicit FontEngine(KeptFiles kept);
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Our substitution table first, then fontconfig's own match, then the best face that shows
  // Cyrillic; without one, the best face at all, with a warning on standard error. Throws
  // std::runtime_error, naming the font to install, when no face can be had. A substitute chosen
  // from the installed faces alone is kept for later runs, and taken from there while the font
  // folders are unchanged and its file opens.
  const FaceChoice& Resolve(const std::string& family, bool bold, bool russian);
  // How many families were resolved through fontconfig rather than from the kept choices.
  std::size_t FontconfigResolves() const { return fontconfigResolves_; }

  // The face with its size set to `emPixels` pixels per em (0: unscaled). One face per file
  // serves every size, so call this again before each use of the face.
  FT_Face Face(const FaceChoice& choice, int emPixels);
  // The face's design values: kept from an earlier run while its file is unchanged, else read
  // from the face.
  const FontDesign& Design(const FaceChoice& choice);
  // The glyphs of the face's own character map rendered at that size and with those settings in
  // earlier runs while the face's file is unchanged, by character; nullptr when there are none.
  const GlyphImageCache::GlyphSet* KeptGlyphs(const FaceChoice& choice, int emPixels,
                                              const TextRendering& settings);
  // Keeps a glyph rendered from the face's own character map for later runs.
  void KeepGlyph(const FaceChoice& choice, int emPixels, const TextRendering& settings, char32_t cp,
                 const FontGlyph& glyph);
  // How many face files FreeType has opened.
  std::size_t FacesOpened() const { return faces_.size(); }

  // The face to draw `cp` from when `primary`, chosen at the given weight, lacks it: the first in
  // fontconfig's ranking for the primary's family that has it. nullptr when no installed face has
  // it, for control characters, and when the face cannot be opened. The ranking is asked for once
  // per primary face and weight, the answer kept per character, the face kept open.
  const FaceChoice* Fallback(const FaceChoice& primary, bool bold, char32_t cp);
  // How many fallback rankings fontconfig has been asked for: text the primary faces cover
  // entirely never asks.
  std::size_t FallbackQueries() const { return fallbackQueries_; }

 private:
  struct OpenFace {
    FT_Face face = nullptr;
    std::map<int, FT_Size> sizes;
  };
  // FreeType, loaded and set up when the first face is opened.
  FT_Library Library();
  OpenFace& Open(const FaceChoice& choice);
  bool CanOpen(const FaceChoice& choice);
  // The first face in fontconfig's ranking that FreeType can open, whatever it covers.
  FaceChoice AnyFace(const std::string& family, bool bold);

  struct Fallbacks {
    std::unique_ptr<FallbackRanking> ranking;
    std::unordered_map<char32_t, const FaceChoice*> byChar;
  };
  const FaceChoice* KeepFallback(FaceChoice choice);

  FT_Library library_ = nullptr;
  FileBlockCache blocks_;  // the open faces' reads
  std::map<std::tuple<std::string, bool, bool>, FaceChoice> choices_;
  std::map<std::pair<std::string, int>, OpenFace> faces_;
  std::map<std::pair<const FaceChoice*, bool>, Fallbacks> fallbacks_;
  std::map<std::tuple<std::string, int, bool>, FaceChoice> fallbackFaces_;
  std::size_t fallbackQueries_ = 0;
  FaceMatchCache matchCache_;
  std::size_t fontconfigResolves_ = 0;
  GlyphImageCache glyphCache_;
  // Each face file as it was when first asked about (none: it cannot be looked at), and the
  // design values of each.
  std::map<std::pair<std::string, int>, std::optional<FaceIdentity>> identities_;
  std::map<std::pair<std::string, int>, FontDesign> designs_;
  const std::optional<FaceIdentity>& IdentityOf(const FaceChoice& choice);
  std::set<std::string> warnedFamilies_;
};

}  // namespace sys
