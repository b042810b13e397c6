/*
 * Prints a warning as one line after the last component of the executable's path.
 */
#include "Warnings.h"

#include <cstdio>
#include <string>

#include "Environment.h"

namespace sys {

void PrintWarning(std::string_view text) {
  const std::string path = GetModuleFileNameA();
  // Without a slash, npos + 1 wraps to 0 and keeps everything.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: %.*s\n", name.c_str(), static_cast<int>(text.size()), text.data());
}

}  // namespace sys
