#pragma once
// The application title, derived from the executable's path: the part after the last path
// separator, cut at the first full stop, every character after the first in lower case.
#include <string>
#include <string_view>

namespace shell {

std::string DeriveTitle(std::string_view exePath);

}  // namespace shell
