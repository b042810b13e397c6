/*
 * Turns an executable path into a title, cutting bytes first and folding whole code points after:
 * "/opt/MYTOOL.v2.exe" gives "Mytool".
 */
#include "AppTitle.h"

#include "CaseFold.h"
#include "TextUtf8.h"

namespace shell {

std::string DeriveTitle(std::string_view exePath) {
  const auto sep = exePath.find_last_of("/\\");
  std::string_view name = sep == std::string_view::npos ? exePath : exePath.substr(sep + 1);
  const auto dot = name.find('.');
  // A name that starts with a full stop gives an empty title.
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  std::u32string text = sys::DecodeUtf8(name);
  for (std::size_t i = 1; i < text.size(); ++i) text[i] = sys::FoldCase(text[i]);
  return sys::EncodeUtf8(text);
}

}  // namespace shell
