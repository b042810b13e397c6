#pragma once
// fontconfig queries: what it would pick for a family, whether that face can show Cyrillic, and
// which faces to fall back to for the characters it lacks.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FaceChoice.h"
#include "FontFolders.h"

namespace sys {

struct FontSetDeleter {
  void operator()(FcFontSet* s) const;
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct FaceMatch {
  FaceChoice choice;
  std::vector<std::string> families;  // every family name the face answers to
  bool coversCyrillic = false;

  bool HasFamily(std::string_view family) const;
  // Reports the face under `family` (as the face spells it) when it answers to that name: a
  // condensed face also answers to its parent family's name, which it lists first.
  void NameAs(std::string_view family);
  // Usable for the windows: shows Cyrillic and is not on the rejected list.
  bool Acceptable() const;
};

// Whether the user points fontconfig at a configuration of their own (FONTCONFIG_FILE,
// FONTCONFIG_PATH, FONTCONFIG_SYSROOT): it then answers every query, the installed faces' too.
bool UserChoseFontconfigConfiguration();

// Which fontconfig configuration a query uses. The installed faces alone (the system's font
// folders and their cache, no rules) answer for a family we name exactly, such as a substitute from
// our own table, in a fraction of the time the full configuration takes to read; the desktop's full
// configuration, with its aliases and substitutions, answers for every other family.
enum class FontconfigScope { InstalledFaces, Desktop };

// The stamps of the font folders the installed faces were read from and of the cache they were
// read through, taken just before; empty until the installed faces are asked, and when the user
// chose a configuration.
const std::vector<FolderStamp>& InstalledFaceStamps();

// fontconfig's best match for `family` at regular or bold weight; with `russian` the "ru" language
// is part of the request. Empty when fontconfig finds nothing at all.
std::optional<FaceMatch> MatchFace(std::string_view family, bool bold, bool russian,
                                   FontconfigScope scope = FontconfigScope::Desktop);

// The best acceptable face in fontconfig's ranking for `family` with the "ru" language, for when
// the plain match cannot show Cyrillic.
std::optional<FaceMatch> MatchCyrillicFace(std::string_view family, bool bold);

// Every scalable installed face in fontconfig's ranking for `family`, best first, whatever it
// covers: the last resort when no face can show Cyrillic. Bold is made up where a face is lighter.
std::vector<FaceChoice> RankScalableFaces(std::string_view family, bool bold);

// fontconfig's ranking of the installed faces for `family` at regular or bold weight in the
// desktop's configuration, trimmed to the faces that add characters the faces before them lack, as
// desktop toolkits fall back for a character their font lacks. Made with one query; looking a
// character up afterwards only reads the ranking's character sets.
class FallbackRanking {
 public:
  // Empty when fontconfig cannot rank anything.
  FallbackRanking(std::string_view family, bool bold);

  // The first scalable face in the ranking that has `cp`, emboldened by FreeType when bold was
  // asked for and the face is lighter; empty when no installed face has it.
  std::optional<FaceChoice> FaceFor(char32_t cp) const;

 private:
  bool bold_;
  FontSetPtr ranking_;
};

}  // namespace sys
