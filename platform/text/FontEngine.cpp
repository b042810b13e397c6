#include "FontEngine.h"

#include FT_DRIVER_H

#include <errno.h>
#include <sys/stat.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "FontFile.h"
#include "FontMatch.h"
#include "FontSubstitutes.h"
#include "FreeTypeLibrary.h"
#include "Warnings.h"

namespace sys {

namespace {

// C0 and C1 controls and DEL: no face draws them, so asking fontconfig would be wasted.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// The substitutes tried for a family, as the kept choices record them.
std::string CandidateList(std::span<const std::string_view> candidates) {
  std::string list;
  for (std::string_view c : candidates) {
    if (!list.empty()) list += ';';
    list += c;
  }
  return list;
}

// How the glyphs are rendered besides which FreeType renders them: kept glyphs rendered otherwise
// are not used.
constexpr char kSetup[] = "TrueType interpreter 35, default LCD filter";

// The renderer, as the kept glyphs record it: which FreeType file the loader takes (its version
// follows from the file) and how it is set up. Empty when that cannot be told.
std::string RendererOf(FT_Library library) {
  const std::string identity = FreeTypeIdentity();
  if (identity.empty()) return {};
  FT_Int major = 0, minor = 0, patch = 0;
  Ft().Library_Version(library, &major, &minor, &patch);
  return identity + "\n" + kSetup + "\nFreeType " + std::to_string(major) + "." +
         std::to_string(minor) + "." + std::to_string(patch);
}

// Whether glyphs kept by `renderer` are what this run would render, without loading FreeType.
bool SameRenderer(const std::string& renderer) {
  const std::size_t second = renderer.find('\n', renderer.find('\n') + 1);
  if (second == std::string::npos) return false;
  const std::size_t third = renderer.find('\n', second + 1);
  return third != std::string::npos && renderer.substr(second + 1, third - second - 1) == kSetup &&
         FreeTypeIdentityHolds(renderer.substr(0, second));
}

}  // namespace

FontEngine& FontEngine::Instance() {
  static FontEngine engine(
      KeptFiles{DefaultFaceMatchCachePath(), DefaultGlyphCachePath(program_invocation_short_name)});
  return engine;
}

FontEngine::FontEngine(KeptFiles kept)
    : matchCache_(std::move(kept.faceMatches)), glyphCache_(std::move(kept.glyphs), SameRenderer) {}

FontEngine::~FontEngine() {
  // Written as the program ends, where nothing may throw: a cache short of memory to be written
  // costs the next start its time, nothing else.
  try {
    glyphCache_.Save();
  } catch (const std::exception&) {
  }
  try {
    matchCache_.Save();
  } catch (const std::exception&) {
  }
  if (!library_) return;
  for (auto& [key, open] : faces_) Ft().Done_Face(open.face);
  Ft().Done_FreeType(library_);
}

FT_Library FontEngine::Library() {
  if (library_) return library_;
  FT_Library library = nullptr;
  if (Ft().Init_FreeType(&library) != 0)
    throw std::runtime_error("FreeType: initialisation failed");
  // The v35 interpreter hints TrueType as the designed layouts were measured: its bold advances
  // match the designed label widths, where v40's differ by a pixel here and there.
  FT_UInt v35 = TT_INTERPRETER_VERSION_35;
  Ft().Property_Set(library, "truetype", "interpreter-version", &v35);
  // Subpixel glyphs get FreeType's usual colour filter, as desktops draw them; a FreeType built
  // without it renders them unfiltered.
  Ft().Library_SetLcdFilter(library, FT_LCD_FILTER_DEFAULT);
  library_ = library;
  glyphCache_.UseRenderer(RendererOf(library_));
  return library_;
}

const FaceChoice& FontEngine::Resolve(const std::string& family, bool bold, bool russian) {
  const auto key = std::make_tuple(family, bold, russian);
  if (auto it = choices_.find(key); it != choices_.end()) return it->second;

  const std::span<const std::string_view> substitutes = FontSubstitutes(family);
  const FaceRequest request{family, bold, russian, CandidateList(substitutes)};
  if (!substitutes.empty()) {
    if (std::optional<FaceChoice> kept = matchCache_.Find(request)) {
      // A file that was a usable face as it is now needs no opening to know it still is. One that
      // is no regular file (a FIFO would hold the start) is never opened.
      const std::optional<FaceIdentity>& identity = IdentityOf(*kept);
      if (identity && (glyphCache_.FindDesign(*identity) || CanOpen(*kept)))
        return choices_.emplace(key, std::move(*kept)).first->second;
      struct stat st {};
      if (!identity && stat(kept->file.c_str(), &st) == 0) {
        matchCache_.Drop("names " + kept->file + ", which is not a regular file");
      } else {
        matchCache_.Drop();  // the file went away or changed without its folder's time changing
      }
    }
  }

  ++fontconfigResolves_;
  std::optional<FaceMatch> chosen;
  bool askedDesktop = false;
  for (std::string_view candidate : substitutes) {
    std::optional<FaceMatch> m =
        MatchFace(candidate, bold, russian, FontconfigScope::InstalledFaces);
    if (!m || !m->HasFamily(candidate)) {
      askedDesktop = true;
      m = MatchFace(candidate, bold, russian);
    }
    if (m && m->HasFamily(candidate) && m->Acceptable()) {
      m->NameAs(candidate);
      chosen = std::move(m);
      break;
    }
  }
  // Only what the installed faces alone decided is kept: the desktop's configuration and the
  // users' font folders it reads are not stamped.
  if (chosen && !askedDesktop) matchCache_.Keep(request, chosen->choice, InstalledFaceStamps());
  if (!chosen) {
    std::optional<FaceMatch> m = MatchFace(family, bold, russian);
    if (m && m->Acceptable()) {
      m->NameAs(family);
      chosen = std::move(m);
    }
  }
  if (!chosen) chosen = MatchCyrillicFace(family, bold);
  if (!chosen) return choices_.emplace(key, AnyFace(family, bold)).first->second;
  return choices_.emplace(key, std::move(chosen->choice)).first->second;
}

FaceChoice FontEngine::AnyFace(const std::string& family, bool bold) {
  const FontToInstall install = FontToInstallFor(family);
  const std::string advice = "install " + std::string(install.face) + " (Debian package " +
                             std::string(install.package) + ")";
  for (FaceChoice& face : RankScalableFaces(family, bold)) {
    try {
      Open(face);
    } catch (const std::runtime_error&) {
      continue;  // listed by fontconfig, unusable to FreeType
    }
    if (warnedFamilies_.insert(family).second)
      PrintWarning("no installed font can show Cyrillic for \"" + family + "\"; drawing with " +
                   face.family + "; " + advice);
    return std::move(face);
  }
  throw std::runtime_error("no installed font can show text for \"" + family + "\": " + advice);
}

FontEngine::OpenFace& FontEngine::Open(const FaceChoice& choice) {
  const auto key = std::make_pair(choice.file, choice.index);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  FT_Face face = OpenFaceFile(Library(), choice.file, choice.index, blocks_);
  if (Ft().Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(face)) {
    Ft().Done_Face(face);
    throw std::runtime_error("FreeType: no scalable Unicode face in " + choice.file);
  }
  return faces_.emplace(key, OpenFace{face, {}}).first->second;
}

bool FontEngine::CanOpen(const FaceChoice& choice) {
  try {
    Open(choice);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

const std::optional<FaceIdentity>& FontEngine::IdentityOf(const FaceChoice& choice) {
  const auto key = std::make_pair(choice.file, choice.index);
  auto it = identities_.find(key);
  if (it == identities_.end())
    it = identities_.emplace(key, IdentifyFace(choice.file, choice.index)).first;
  return it->second;
}

const FontDesign& FontEngine::Design(const FaceChoice& choice) {
  const auto key = std::make_pair(choice.file, choice.index);
  if (auto it = designs_.find(key); it != designs_.end()) return it->second;
  const std::optional<FaceIdentity>& identity = IdentityOf(choice);
  if (identity) {
    if (std::optional<FontDesign> kept = glyphCache_.FindDesign(*identity))
      return designs_.emplace(key, *kept).first->second;
  }
  const FontDesign design = DesignOf(Face(choice, 0));
  if (identity) glyphCache_.KeepDesign(*identity, design);
  return designs_.emplace(key, design).first->second;
}

const GlyphImageCache::GlyphSet* FontEngine::KeptGlyphs(const FaceChoice& choice, int emPixels,
                                                        const TextRendering& settings) {
  const std::optional<FaceIdentity>& identity = IdentityOf(choice);
  if (!identity) return nullptr;
  return glyphCache_.FindGlyphs({*identity, emPixels, choice.embolden, settings});
}

void FontEngine::KeepGlyph(const FaceChoice& choice, int emPixels, const TextRendering& settings,
                           char32_t cp, const FontGlyph& glyph) {
  if (const std::optional<FaceIdentity>& identity = IdentityOf(choice))
    glyphCache_.KeepGlyph({*identity, emPixels, choice.embolden, settings}, cp, glyph);
}

FT_Face FontEngine::Face(const FaceChoice& choice, int emPixels) {
  OpenFace& open = Open(choice);
  if (emPixels <= 0) return open.face;
  auto it = open.sizes.find(emPixels);
  if (it == open.sizes.end()) {
    FT_Size size = nullptr;
    if (Ft().New_Size(open.face, &size) != 0 || Ft().Activate_Size(size) != 0 ||
        Ft().Set_Pixel_Sizes(open.face, 0, static_cast<FT_UInt>(emPixels)) != 0)
      throw std::runtime_error("FreeType: cannot size " + choice.file);
    it = open.sizes.emplace(emPixels, size).first;
  }
  if (open.face->size != it->second) Ft().Activate_Size(it->second);
  return open.face;
}

const FaceChoice* FontEngine::Fallback(const FaceChoice& primary, bool bold, char32_t cp) {
  if (IsControl(cp)) return nullptr;
  Fallbacks& fallbacks = fallbacks_[{&primary, bold}];
  if (auto it = fallbacks.byChar.find(cp); it != fallbacks.byChar.end()) return it->second;
  if (!fallbacks.ranking) {
    ++fallbackQueries_;
    fallbacks.ranking = std::make_unique<FallbackRanking>(primary.family, bold);
  }
  const FaceChoice* face = nullptr;
  if (std::optional<FaceChoice> choice = fallbacks.ranking->FaceFor(cp))
    face = KeepFallback(std::move(*choice));
  fallbacks.byChar.emplace(cp, face);
  return face;
}

const FaceChoice* FontEngine::KeepFallback(FaceChoice choice) {
  const auto key = std::make_tuple(choice.file, choice.index, choice.embolden);
  if (auto it = fallbackFaces_.find(key); it != fallbackFaces_.end()) return &it->second;
  try {
    Open(choice);
  } catch (const std::runtime_error&) {
    // A face fontconfig lists but FreeType cannot use: the character keeps its missing-glyph box.
    return nullptr;
  }
  return &fallbackFaces_.emplace(key, std::move(choice)).first->second;
}

}  // namespace sys
