#pragma once
// The fonts of the frame and the window menu, and the caption cut to the room it has.
#include <memory>
#include <string>
#include <string_view>

#include "Font.h"

namespace sys::wayland {

// The caption's bold 8-point face and the menu's regular one (Tahoma at 11 pixels, as the
// system's dialogs use); null when no face can be had: the frame is then drawn without text.
std::shared_ptr<const Font> CaptionFont();
std::shared_ptr<const Font> MenuFont();

// `caption` as it fits in `width` pixels: whole, or as much of its start as fits followed by
// "...", or nothing at all when not even the dots fit.
std::string FitCaption(const Font& font, std::string_view caption, int width);

}  // namespace sys::wayland
