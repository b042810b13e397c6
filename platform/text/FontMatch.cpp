#include "FontMatch.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FontSubstitutes.h"
#include "FontconfigLibrary.h"

namespace sys {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { Fc().PatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Two letters every face must have: the Cyrillic capital Zhe and small shcha.
constexpr FcChar32 kCyrillicProbes[] = {0x0416, 0x0449};

// The system's folders of installed fonts and the system's cache of them, as fontconfig itself
// knows them. The users' own folders and caches are left to the desktop's configuration, which a
// family missing here falls back to: a user's cache would cost a failed lookup per folder, and a
// user's folder without it a scan of its fonts.
const std::vector<std::string>& InstalledFaceRoots() {
  static const std::vector<std::string> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
  return roots;
}
constexpr char kInstalledFacesCache[] = "/var/cache/fontconfig";

std::vector<FolderStamp> g_installedStamps;

FcConfig* BuildInstalledFaces() {
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const std::string& root : InstalledFaceRoots()) xml += "  <dir>" + root + "</dir>\n";
  xml += std::string("  <cachedir>") + kInstalledFacesCache + "</cachedir>\n</fontconfig>\n";
  FcConfig* c = Fc().ConfigCreate();
  if (!c) throw std::runtime_error("fontconfig: out of memory");
  // Stamped before fontconfig reads them: a font installed meanwhile makes the stamps stale.
  g_installedStamps = StampFolders(InstalledFaceRoots(), kInstalledFacesCache);
  if (!Fc().ConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                         FcTrue) ||
      !Fc().ConfigBuildFonts(c)) {
    g_installedStamps.clear();
    throw std::runtime_error("fontconfig: cannot read the installed fonts");
  }
  return c;
}

// A user's own configuration answers every query, the installed faces' too.
bool AnswersInDesktop(FontconfigScope scope) {
  return scope == FontconfigScope::Desktop || UserChoseFontconfigConfiguration();
}

FcConfig* Config(FontconfigScope scope) {
  if (AnswersInDesktop(scope)) {
    static const bool ready = Fc().Init() == FcTrue;
    if (!ready) throw std::runtime_error("fontconfig: initialisation failed");
    return Fc().ConfigGetCurrent();
  }
  static FcConfig* const installed = BuildInstalledFaces();
  return installed;
}

PatternPtr MakeRequest(FcConfig* config, std::string_view family, bool bold, bool russian) {
  PatternPtr p(Fc().PatternCreate());
  if (!p) throw std::runtime_error("fontconfig: out of memory");
  const std::string name(family);
  Fc().PatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  Fc().PatternAddInteger(p.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  Fc().PatternAddInteger(p.get(), FC_SLANT, FC_SLANT_ROMAN);
  Fc().PatternAddBool(p.get(), FC_SCALABLE, FcTrue);
  if (russian) Fc().PatternAddString(p.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
  Fc().ConfigSubstitute(config, p.get(), FcMatchPattern);
  Fc().DefaultSubstitute(p.get());
  return p;
}

std::optional<FaceMatch> Describe(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (Fc().PatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FaceMatch m;
  m.choice.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (Fc().PatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) m.choice.index = index;
  FcChar8* family = nullptr;
  for (int i = 0; Fc().PatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    m.families.emplace_back(reinterpret_cast<const char*>(family));
  if (!m.families.empty()) m.choice.family = m.families.front();
  FcBool embolden = FcFalse;
  if (Fc().PatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
    m.choice.embolden = embolden == FcTrue;
  FcCharSet* chars = nullptr;
  if (Fc().PatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars) {
    m.coversCyrillic = true;
    for (FcChar32 c : kCyrillicProbes)
      if (!Fc().CharSetHasChar(chars, c)) m.coversCyrillic = false;
  }
  return m;
}

bool IsScalable(const FcPattern* font) {
  FcBool scalable = FcFalse;
  return Fc().PatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

// Decided here rather than by the desktop's synthesis rules, so that bold text is bold wherever it
// runs.
bool NeedsEmbolden(const FcPattern* font, bool bold) {
  int weight = FC_WEIGHT_REGULAR;
  Fc().PatternGetInteger(font, FC_WEIGHT, 0, &weight);
  return bold && weight < FC_WEIGHT_DEMIBOLD;
}

// A family name as fontconfig compares names: blanks and the case of ASCII letters do not count.
std::string FoldedFamily(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (const char c : name) {
    if (c == ' ') continue;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

struct NamedFace {
  std::string family;  // folded
  FcPattern* face;
};

// Every installed scalable face under each family name it answers to, in the order fontconfig
// keeps the faces: read once for every lookup among the installed faces, which are read once.
const std::vector<NamedFace>& ScalableFamilies(FcConfig* installed) {
  static const std::vector<NamedFace> names = [installed] {
    std::vector<NamedFace> out;
    const FcFontSet* set = Fc().ConfigGetFonts(installed, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcPattern* face = set->fonts[i];
      if (!IsScalable(face)) continue;
      FcChar8* name = nullptr;
      for (int n = 0; Fc().PatternGetString(face, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        if (name) out.push_back({FoldedFamily(reinterpret_cast<const char*>(name)), face});
    }
    return out;
  }();
  return names;
}

// The installed scalable faces that answer to `family`, in the order fontconfig keeps them. A
// scalable request ranks its family above every other value it sets, so that the best of these
// is fontconfig's best of all faces whenever there is one: scoring only them spares scoring every
// installed face against the whole request.
FontSetPtr ScalableFacesOf(FcConfig* installed, std::string_view family) {
  FontSetPtr set(Fc().FontSetCreate());
  if (!set) throw std::runtime_error("fontconfig: out of memory");
  const std::string folded = FoldedFamily(family);
  const FcPattern* last = nullptr;
  for (const NamedFace& named : ScalableFamilies(installed)) {
    if (named.family != folded || named.face == last) continue;
    last = named.face;
    Fc().PatternReference(named.face);
    if (!Fc().FontSetAdd(set.get(), named.face)) {
      Fc().PatternDestroy(named.face);
      throw std::runtime_error("fontconfig: out of memory");
    }
  }
  return set;
}

}  // namespace

void FontSetDeleter::operator()(FcFontSet* s) const {
  Fc().FontSetDestroy(s);
}

bool UserChoseFontconfigConfiguration() {
  return std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH") ||
         std::getenv("FONTCONFIG_SYSROOT");
}

const std::vector<FolderStamp>& InstalledFaceStamps() {
  return g_installedStamps;
}

bool FaceMatch::HasFamily(std::string_view family) const {
  for (const std::string& f : families)
    if (SameFamily(f, family)) return true;
  return false;
}

void FaceMatch::NameAs(std::string_view family) {
  for (const std::string& f : families)
    if (SameFamily(f, family)) choice.family = f;
}

bool FaceMatch::Acceptable() const {
  if (!coversCyrillic) return false;
  for (const std::string& f : families)
    if (IsRejectedFace(f)) return false;
  return true;
}

std::optional<FaceMatch> MatchFace(std::string_view family, bool bold, bool russian,
                                   FontconfigScope scope) {
  FcConfig* config = Config(scope);
  PatternPtr request = MakeRequest(config, family, bold, russian);
  FcResult result = FcResultNoMatch;
  PatternPtr font;
  if (AnswersInDesktop(scope)) {
    // The desktop's rules may put other families first.
    font.reset(Fc().FontMatch(config, request.get(), &result));
  } else {
    FontSetPtr faces = ScalableFacesOf(config, family);
    if (faces->nfont == 0) return std::nullopt;
    FcFontSet* sets[] = {faces.get()};
    font.reset(Fc().FontSetMatch(config, sets, 1, request.get(), &result));
  }
  if (!font) return std::nullopt;
  return Describe(font.get());
}

std::optional<FaceMatch> MatchCyrillicFace(std::string_view family, bool bold) {
  FcConfig* config = Config(FontconfigScope::Desktop);
  PatternPtr request = MakeRequest(config, family, bold, true);
  FcResult result = FcResultNoMatch;
  FontSetPtr set(Fc().FontSort(config, request.get(), FcTrue, nullptr, &result));
  if (!set) return std::nullopt;
  for (int i = 0; i < set->nfont; ++i) {
    PatternPtr font(Fc().FontRenderPrepare(config, request.get(), set->fonts[i]));
    if (!font) continue;
    std::optional<FaceMatch> m = Describe(font.get());
    if (m && m->Acceptable()) return m;
  }
  return std::nullopt;
}

std::vector<FaceChoice> RankScalableFaces(std::string_view family, bool bold) {
  FcConfig* config = Config(FontconfigScope::Desktop);
  PatternPtr request = MakeRequest(config, family, bold, false);
  FcResult result = FcResultNoMatch;
  FontSetPtr set(Fc().FontSort(config, request.get(), FcFalse, nullptr, &result));
  std::vector<FaceChoice> faces;
  if (!set) return faces;
  for (int i = 0; i < set->nfont; ++i) {
    const FcPattern* font = set->fonts[i];
    if (!IsScalable(font)) continue;
    std::optional<FaceMatch> m = Describe(font);
    if (!m) continue;
    m->choice.embolden = NeedsEmbolden(font, bold);
    faces.push_back(std::move(m->choice));
  }
  return faces;
}

FallbackRanking::FallbackRanking(std::string_view family, bool bold) : bold_(bold) {
  try {
    FcConfig* config = Config(FontconfigScope::Desktop);
    PatternPtr request = MakeRequest(config, family, bold, false);
    FcResult result = FcResultNoMatch;
    ranking_.reset(Fc().FontSort(config, request.get(), FcTrue, nullptr, &result));
  } catch (const std::runtime_error&) {
    // Text is drawn without fallback rather than not at all.
  }
}

std::optional<FaceChoice> FallbackRanking::FaceFor(char32_t cp) const {
  if (!ranking_) return std::nullopt;
  for (int i = 0; i < ranking_->nfont; ++i) {
    FcPattern* font = ranking_->fonts[i];
    FcCharSet* chars = nullptr;
    if (Fc().PatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars ||
        !Fc().CharSetHasChar(chars, cp))
      continue;
    if (!IsScalable(font)) continue;
    std::optional<FaceMatch> m = Describe(font);
    if (!m) continue;
    m->choice.embolden = NeedsEmbolden(font, bold_);
    return std::move(m->choice);
  }
  return std::nullopt;
}

}  // namespace sys
