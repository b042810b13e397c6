#pragma once
// Families the windows ask for that fontconfig would map to a poor free face on its own: too wide,
// wrong cell height, or without Cyrillic. Measured choices; the first installed one wins.
#include <span>
#include <string_view>

namespace sys {

// The faces to try, best first, before fontconfig's own match; empty for other families.
std::span<const std::string_view> FontSubstitutes(std::string_view family);

// What to install when no face can show a family's text: the face we would pick and the Debian
// package that brings it (DejaVu Sans, fontconfig's usual pick, for families not in our table).
struct FontToInstall {
  std::string_view face;
  std::string_view package;
};
FontToInstall FontToInstallFor(std::string_view family);

// Faces never to use, whatever fontconfig ranks them: they lack the Cyrillic the windows show.
bool IsRejectedFace(std::string_view family);

// ASCII case-insensitive comparison, as font family names are matched.
bool SameFamily(std::string_view a, std::string_view b);

}  // namespace sys
