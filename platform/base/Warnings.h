#pragma once
// Warnings for the user on standard error, for settings and surroundings the program works around
// (a setting it cannot read, fonts that cannot show every character), each line led by the
// executable's name as command-line tools do.
#include <string_view>

namespace sys {

void PrintWarning(std::string_view text);

}  // namespace sys
