/*
 * Prints with an explicit length, because a string view need not end in a null.
 */
#include "Warnings.h"

#include <cstdio>
#include <string>

#include "ExecutablePath.h"

namespace sys {

void PrintWarning(std::string_view text) {
  const std::string name = ExecutableName();
  std::fprintf(stderr, "%s: %.*s\n", name.c_str(), static_cast<int>(text.size()), text.data());
}

}  // namespace sys
