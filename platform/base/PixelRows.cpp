#include "PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(CLASSIC_PIXEL_ROWS_SSE2)
#include <emmintrin.h>
#endif

namespace sys {

namespace {

Rgb BlendOne(Rgb pixel, int a, Rgb color) {
  if (a == 0) return pixel;
  if (a == 255) return color;
  auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
  return MakeRgb(mix(RedOf(color), RedOf(pixel)), mix(GreenOf(color), GreenOf(pixel)),
                 mix(BlueOf(color), BlueOf(pixel)));
}

}  // namespace

void FillPixelsPortable(Rgb* row, int count, Rgb color) {
  if (count > 0) std::fill_n(row, count, color);
}

void BlendCoveragePortable(Rgb* row, const std::uint8_t* coverage, int count, Rgb color) {
  for (int i = 0; i < count; ++i) row[i] = BlendOne(row[i], coverage[i], color);
}

#if defined(CLASSIC_PIXEL_ROWS_SSE2)

void FillPixelsSse2(Rgb* row, int count, Rgb color) {
  const __m128i v = _mm_set1_epi32(static_cast<int>(color));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    auto* p = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(p, v);
    _mm_storeu_si128(p + 1, v);
    _mm_storeu_si128(p + 2, v);
    _mm_storeu_si128(p + 3, v);
  }
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), v);
  for (; i < count; ++i) row[i] = color;
}

namespace {

// Four pixels mixed with `color16` (the colour's four bytes as 16-bit lanes, twice) through four
// coverage bytes. x / 255 rounded is (x + 128 + ((x + 128) >> 8)) >> 8 for every x the mix can
// give (at most 255 * 255), which is the portable form's (x + 127) / 255.
inline __attribute__((always_inline)) __m128i BlendFour(__m128i pixels, std::uint32_t four,
                                                        __m128i color16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i all = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  // a0 a1 a2 a3 as 16-bit lanes, then each repeated over its pixel's four channels.
  const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
  const __m128i a2 = _mm_unpacklo_epi16(a16, a16);
  const __m128i aLow = _mm_unpacklo_epi32(a2, a2);
  const __m128i aHigh = _mm_unpackhi_epi32(a2, a2);
  const auto mix = [&](__m128i bg, __m128i a) {
    __m128i x =
        _mm_add_epi16(_mm_mullo_epi16(color16, a), _mm_mullo_epi16(bg, _mm_sub_epi16(all, a)));
    x = _mm_add_epi16(x, half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  const __m128i low = mix(_mm_unpacklo_epi8(pixels, zero), aLow);
  const __m128i high = mix(_mm_unpackhi_epi8(pixels, zero), aHigh);
  const __m128i mixed = _mm_packus_epi16(low, high);
  // Coverage 0 keeps the pixel and 255 gives the colour, all four bytes as they are (the mix
  // yields exactly that); a mixed pixel has its unused top byte cleared.
  const __m128i a32 = _mm_unpacklo_epi16(a16, zero);
  const __m128i whole =
      _mm_or_si128(_mm_cmpeq_epi32(a32, zero), _mm_cmpeq_epi32(a32, _mm_set1_epi32(255)));
  return _mm_and_si128(mixed, _mm_or_si128(whole, _mm_set1_epi32(0x00FFFFFF)));
}

}  // namespace

// Four pixels through their four coverage bytes: left alone, filled or mixed.
inline __attribute__((always_inline)) void BlendGroup(Rgb* row, const std::uint8_t* coverage,
                                                      __m128i solid, __m128i color16) {
  std::uint32_t four;
  std::memcpy(&four, coverage, 4);
  if (four == 0) return;
  auto* p = reinterpret_cast<__m128i*>(row);
  _mm_storeu_si128(p, four == 0xFFFFFFFFu ? solid : BlendFour(_mm_loadu_si128(p), four, color16));
}

void BlendCoverageSse2(Rgb* row, const std::uint8_t* coverage, int count, Rgb color) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i solid = _mm_set1_epi32(static_cast<int>(color));
  const __m128i color16 = _mm_unpacklo_epi8(solid, zero);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    // Most of a glyph's box is empty: sixteen pixels at a time are passed over.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, zero)) == 0xFFFF) continue;
    for (int k = 0; k < 16; k += 4) BlendGroup(row + i + k, coverage + i + k, solid, color16);
  }
  for (; i + 4 <= count; i += 4) BlendGroup(row + i, coverage + i, solid, color16);
  for (; i < count; ++i) row[i] = BlendOne(row[i], coverage[i], color);
}

#endif

}  // namespace sys
