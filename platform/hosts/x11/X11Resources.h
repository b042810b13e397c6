#pragma once
// The desktop's settings as desktops publish them in the X resource database (the
// RESOURCE_MANAGER text on the root): "name: value" lines.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TextRendering.h"

namespace sys::x11 {

// Calls `use` with the value of each line that sets `name`, in their order, without the blanks
// around it. Later lines override earlier ones, so a reader keeps the last value it can use.
void ForEachResource(std::string_view resources, std::string_view name,
                     const std::function<void(std::string_view)>& use);

// The Xft font settings: Xft.antialias and Xft.hinting (true/false, on/off, yes/no, 1/0),
// Xft.hintstyle (hintnone, hintslight, hintmedium, hintfull) and Xft.rgba (none, rgb, bgr, vrgb,
// vbgr). A value that is none of these is ignored, and "unknown" stripes leave the order unset.
TextRendering ParseXftTextRendering(std::string_view resources);
// One value of Xft.hintstyle or Xft.rgba, in any case: nothing when it is none of the names above.
std::optional<TextRendering::HintStyle> ParseXftHintStyle(std::string_view value);
std::optional<TextRendering::Subpixel> ParseXftRgba(std::string_view value);

// The cursor theme the desktop names (Xcursor.theme) and the cursor size in pixels it asks for
// (Xcursor.size, a whole number from 1 to kMaxCursorSize); empty and 0 when it names none.
constexpr int kMaxCursorSize = 512;
struct CursorResources {
  std::string theme;
  int size = 0;
};
CursorResources ParseXcursorResources(std::string_view resources);

}  // namespace sys::x11
