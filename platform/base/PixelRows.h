#pragma once
// The inner loops of drawing: runs of pixels filled with one colour, and a colour blended into a
// run through 8-bit coverage (glyph images). Each comes in a portable form and, where the target
// has it (every x86-64 does), an SSE2 form that gives the same pixels, bit for bit; the plain
// names pick the fastest one built.
#include <cstdint>

#include "Color.h"

namespace sys {

// `count` pixels from `row` on take `color`.
void FillPixelsPortable(Rgb* row, int count, Rgb color);
// Each of `count` pixels takes `color` where its coverage byte is 255, stays where it is 0, and
// is mixed channel by channel in between: (color * a + pixel * (255 - a) + 127) / 255, the unused
// top byte cleared.
void BlendCoveragePortable(Rgb* row, const std::uint8_t* coverage, int count, Rgb color);

#if defined(__SSE2__)
#define CLASSIC_PIXEL_ROWS_SSE2 1
void FillPixelsSse2(Rgb* row, int count, Rgb color);
void BlendCoverageSse2(Rgb* row, const std::uint8_t* coverage, int count, Rgb color);
#endif

inline void FillPixels(Rgb* row, int count, Rgb color) {
#if defined(CLASSIC_PIXEL_ROWS_SSE2)
  FillPixelsSse2(row, count, color);
#else
  FillPixelsPortable(row, count, color);
#endif
}

inline void BlendCoverage(Rgb* row, const std::uint8_t* coverage, int count, Rgb color) {
#if defined(CLASSIC_PIXEL_ROWS_SSE2)
  BlendCoverageSse2(row, coverage, count, color);
#else
  BlendCoveragePortable(row, coverage, count, color);
#endif
}

}  // namespace sys
