#pragma once
// The colours of the classic frame and window menu: the classic scheme's values, the same the
// window system's colour table starts with, so a frame drawn here matches the system's captions.
#include "Color.h"

namespace sys::wayland {

inline constexpr Rgb kActiveCaption = MakeRgb(10, 36, 106);
inline constexpr Rgb kInactiveCaption = MakeRgb(128, 128, 128);
inline constexpr Rgb kCaptionText = MakeRgb(255, 255, 255);
inline constexpr Rgb kInactiveCaptionText = MakeRgb(212, 208, 200);
inline constexpr Rgb kButtonFace = MakeRgb(212, 208, 200);
inline constexpr Rgb kButtonHighlight = MakeRgb(255, 255, 255);
inline constexpr Rgb k3DLight = MakeRgb(212, 208, 200);
inline constexpr Rgb kButtonShadow = MakeRgb(128, 128, 128);
inline constexpr Rgb k3DDarkShadow = MakeRgb(64, 64, 64);
inline constexpr Rgb kButtonText = MakeRgb(0, 0, 0);
inline constexpr Rgb kMenuText = MakeRgb(0, 0, 0);
inline constexpr Rgb kGrayText = MakeRgb(128, 128, 128);
inline constexpr Rgb kHighlight = MakeRgb(10, 36, 106);
inline constexpr Rgb kHighlightText = MakeRgb(255, 255, 255);

}  // namespace sys::wayland
