#pragma once
// The ranges of integer properties that several classes share, and why they end where they do.
#include <climits>

#include "Font.h"
#include "Geometry.h"
#include "TypInfo.h"

// Positions and sizes of controls and windows: the window system's coordinate range, which keeps
// every edge and every scaled edge inside int. A size cannot be negative.
inline constexpr IntRange kPositionRange{-sys::kMaxCoord, sys::kMaxCoord};
inline constexpr IntRange kSizeRange{0, sys::kMaxCoord};
// Pixel distances inside a control (a button's margin and spacing): up to a control's size, or -1
// for "automatic".
inline constexpr IntRange kAutoDistanceRange{-1, sys::kMaxCoord};
// A glyph strip has one to four cells.
inline constexpr IntRange kNumGlyphsRange{1, 4};
// A font's height in pixels, either sign, and its size in points: what the font engine draws.
inline constexpr IntRange kFontHeightRange{-sys::kMaxFontHeight, sys::kMaxFontHeight};
// Dots per inch and heights of text that scaling divides by: positive, and no larger than a
// coordinate.
inline constexpr IntRange kScaleBaseRange{1, sys::kMaxCoord};
// Milliseconds of a timer or a delay: never negative.
inline constexpr IntRange kMillisecondsRange{0, INT_MAX};
