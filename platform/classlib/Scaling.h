#pragma once
// The arithmetic of window scaling at other dots per inch: values multiplied by m / d and rounded
// to the nearest integer, halves away from zero.
#include <climits>
#include <cstdint>

#include "Geometry.h"

// The product is taken in 64 bits, where any two ints fit; a quotient past int is held at
// ±INT_MAX (never INT_MIN, so that a caller may negate it). A zero divisor leaves the value.
inline int MulDivRound(int value, int m, int d) {
  if (d == 0) return value;
  const std::int64_t n = std::int64_t{value} * m;
  const std::int64_t magnitude = n < 0 ? -n : n;
  const std::int64_t divisor = d < 0 ? -std::int64_t{d} : std::int64_t{d};
  std::int64_t q = magnitude / divisor;
  if (2 * (magnitude % divisor) >= divisor) ++q;
  if (q > INT_MAX) q = INT_MAX;
  return static_cast<int>((n < 0) != (d < 0) ? -q : q);
}

inline int ScaleValue(int value, int m, int d) {
  return MulDivRound(value, m, d);
}

struct ScaledBounds {
  int left, top, width, height;
};

// Left and top are scaled as they are; right and bottom (left + width, top + height) likewise, and
// the new width and height are the differences. Edges past int are held at its ends.
inline ScaledBounds ScaleBounds(int left, int top, int width, int height, int m, int d) {
  const int right = sys::SaturateToInt(std::int64_t{left} + width);
  const int bottom = sys::SaturateToInt(std::int64_t{top} + height);
  const int l = MulDivRound(left, m, d), t = MulDivRound(top, m, d);
  const int r = MulDivRound(right, m, d), b = MulDivRound(bottom, m, d);
  return {l, t, sys::SaturateToInt(std::int64_t{r} - l), sys::SaturateToInt(std::int64_t{b} - t)};
}
