#pragma once
// The desktop's settings as desktops publish them in the X resource database (the
// RESOURCE_MANAGER text on the root): "name: value" lines.
#include <functional>
#include <string_view>

#include "../../TextRendering.h"

namespace sys::x11 {

// Calls `use` with the value of each line that sets `name`, in their order, without the blanks
// around it. Later lines override earlier ones, so a reader keeps the last value it can use.
void ForEachResource(std::string_view resources, std::string_view name,
                     const std::function<void(std::string_view)>& use);

// The Xft font settings: Xft.antialias and Xft.hinting (true/false, on/off, yes/no, 1/0),
// Xft.hintstyle (hintnone, hintslight, hintmedium, hintfull) and Xft.rgba (none, rgb, bgr, vrgb,
// vbgr). A value that is none of these is ignored, and "unknown" stripes leave the order unset.
TextRendering ParseXftTextRendering(std::string_view resources);

}  // namespace sys::x11
