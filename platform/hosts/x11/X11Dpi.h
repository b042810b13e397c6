#pragma once
// The desktop's font resolution, as desktops publish it in the X resource database.
#include <optional>
#include <string>
#include <string_view>

namespace sys::x11 {

// The Xft.dpi value of a RESOURCE_MANAGER text, rounded, or nothing if it is absent or unusable;
// then `unusable`, when given, receives the value that could not be used (empty when absent).
std::optional<int> ParseXftDpi(std::string_view resources, std::string* unusable = nullptr);

}  // namespace sys::x11
