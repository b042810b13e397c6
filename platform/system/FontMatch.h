#pragma once
// fontconfig queries: what it would pick for a family, and whether that face can show Cyrillic.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FontEngine.h"

namespace sys {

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

// Which fontconfig configuration a query uses. The installed faces alone (the standard font and
// cache folders, no rules) answer for a family we name exactly, such as a substitute from our own
// table, in a fraction of the time the full configuration takes to read; the desktop's full
// configuration, with its aliases and substitutions, answers for every other family.
enum class FontconfigScope { InstalledFaces, Desktop };

// fontconfig's best match for `family` at regular or bold weight; with `russian` the "ru" language
// is part of the request. Empty when fontconfig finds nothing at all.
std::optional<FaceMatch> MatchFace(std::string_view family, bool bold, bool russian,
                                   FontconfigScope scope = FontconfigScope::Desktop);

// The best acceptable face in fontconfig's ranking for `family` with the "ru" language, for when
// the plain match cannot show Cyrillic.
std::optional<FaceMatch> MatchCyrillicFace(std::string_view family, bool bold);

}  // namespace sys
