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
// A button's cell count, margin and spacing take any whole number: their setters apply the rules
// (a count above 4 is 4, 0 is ignored; a margin below -1 is ignored), and the layout works wide.
// A font's height in pixels, either sign, and its size in points: what the font engine draws.
inline constexpr IntRange kFontHeightRange{-sys::kMaxFontHeight, sys::kMaxFontHeight};
// Dots per inch and heights of text that scaling divides by: positive, and no larger than a
// coordinate.
inline constexpr IntRange kScaleBaseRange{1, sys::kMaxCoord};
// Milliseconds of a timer or a delay: never negative.
inline constexpr IntRange kMillisecondsRange{0, INT_MAX};
