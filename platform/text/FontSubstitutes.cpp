#include "FontSubstitutes.h"

#include <array>

namespace sys {

namespace {

struct Substitute {
  std::string_view family;
  std::span<const std::string_view> faces;
  std::string_view package;  // the Debian package of the first face
};

// DejaVu Sans Condensed keeps Tahoma's 13-pixel cell at 11 pixels and fits every caption; plain
// DejaVu Sans, fontconfig's pick, is too wide.
constexpr std::array<std::string_view, 2> kTahoma{"DejaVu Sans Condensed", "Carlito"};
// Metric-compatible with the designed widths.
constexpr std::array<std::string_view, 1> kTimes{"Liberation Serif"};
constexpr std::array<std::string_view, 1> kPalatino{"P052"};

constexpr std::array<Substitute, 3> kTable{{
    {"Tahoma", kTahoma, "fonts-dejavu-extra"},
    {"Times New Roman", kTimes, "fonts-liberation2"},
    {"Palatino Linotype", kPalatino, "fonts-urw-base35"},
}};

constexpr FontToInstall kDefaultFont{"DejaVu Sans", "fonts-dejavu-core"};

constexpr std::array<std::string_view, 1> kRejected{"TeX Gyre Pagella"};

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::span<const std::string_view> FontSubstitutes(std::string_view family) {
  for (const Substitute& s : kTable)
    if (SameFamily(s.family, family)) return s.faces;
  return {};
}

FontToInstall FontToInstallFor(std::string_view family) {
  for (const Substitute& s : kTable)
    if (SameFamily(s.family, family)) return {s.faces.front(), s.package};
  return kDefaultFont;
}

bool IsRejectedFace(std::string_view family) {
  for (std::string_view r : kRejected)
    if (SameFamily(r, family)) return true;
  return false;
}

}  // namespace sys
