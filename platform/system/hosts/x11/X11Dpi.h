#pragma once
// The desktop's font resolution, as desktops publish it in the X resource database.
#include <optional>
#include <string_view>

namespace sys::x11 {

// The Xft.dpi value of a RESOURCE_MANAGER text, rounded, or nothing if it is absent or unusable.
std::optional<int> ParseXftDpi(std::string_view resources);

}  // namespace sys::x11
