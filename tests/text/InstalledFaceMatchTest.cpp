// A face looked up among the installed faces is fontconfig's own best of all of them: scoring only
// the faces of the family asked for chooses what scoring every installed face chooses, for every
// family installed here, at both weights, with and without the Russian language.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "FontMatch.h"
#include "FontSubstitutes.h"
#include "FontconfigLibrary.h"

namespace {

// The installed faces as the lookup reads them: the system's folders through the system's cache,
// no rules.
FcConfig* InstalledFaces() {
  static FcConfig* const config = [] {
    const char xml[] =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts</dir>\n"
        "  <dir>/usr/local/share/fonts</dir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n"
        "</fontconfig>\n";
    FcConfig* c = sys::Fc().ConfigCreate();
    if (!sys::Fc().ConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(xml), FcTrue) ||
        !sys::Fc().ConfigBuildFonts(c))
      return static_cast<FcConfig*>(nullptr);
    return c;
  }();
  return config;
}

struct Best {
  std::string file;
  int index = 0;
};

// fontconfig's choice among every installed face, if it answers to the family.
std::optional<Best> ScoringEveryFace(const std::string& family, bool bold, bool russian) {
  const sys::FontconfigLibrary& fc = sys::Fc();
  FcPattern* p = fc.PatternCreate();
  fc.PatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.PatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.PatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  fc.PatternAddBool(p, FC_SCALABLE, FcTrue);
  if (russian) fc.PatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
  fc.ConfigSubstitute(InstalledFaces(), p, FcMatchPattern);
  fc.DefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* font = fc.FontMatch(InstalledFaces(), p, &result);
  fc.PatternDestroy(p);
  if (!font) return std::nullopt;
  std::optional<Best> best;
  FcChar8* name = nullptr;
  bool answers = false;
  for (int i = 0; fc.PatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    answers = answers || sys::SameFamily(reinterpret_cast<const char*>(name), family);
  FcChar8* file = nullptr;
  if (answers && fc.PatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    best = Best{reinterpret_cast<const char*>(file), 0};
    fc.PatternGetInteger(font, FC_INDEX, 0, &best->index);
  }
  fc.PatternDestroy(font);
  return best;
}

std::set<std::string> InstalledFamilies() {
  std::set<std::string> families;
  const FcFontSet* set = sys::Fc().ConfigGetFonts(InstalledFaces(), FcSetSystem);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* name = nullptr;
    for (int n = 0; sys::Fc().PatternGetString(set->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
         ++n)
      families.insert(reinterpret_cast<const char*>(name));
  }
  return families;
}

TEST(InstalledFaceMatch, ChoosesWhatScoringEveryInstalledFaceChooses) {
  if (sys::UserChoseFontconfigConfiguration()) GTEST_SKIP() << "a fontconfig configuration is set";
  ASSERT_NE(InstalledFaces(), nullptr);
  std::set<std::string> families = InstalledFamilies();
  ASSERT_FALSE(families.empty());
  // Spelt otherwise, and a family no face has.
  families.insert(
      {"dejavu sans condensed", "DejaVuSans Condensed", "Liberation  Serif", "No Such Family"});
  int compared = 0;
  for (const std::string& family : families) {
    for (const bool bold : {false, true}) {
      for (const bool russian : {false, true}) {
        SCOPED_TRACE(family + (bold ? " bold" : "") + (russian ? " ru" : ""));
        const std::optional<Best> every = ScoringEveryFace(family, bold, russian);
        const std::optional<sys::FaceMatch> got =
            sys::MatchFace(family, bold, russian, sys::FontconfigScope::InstalledFaces);
        const bool answers = got && got->HasFamily(family);
        ASSERT_EQ(answers, every.has_value());
        if (!every) continue;
        EXPECT_EQ(got->choice.file, every->file);
        EXPECT_EQ(got->choice.index, every->index);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
