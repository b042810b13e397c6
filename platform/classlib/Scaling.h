#pragma once
// The arithmetic of window scaling at other dots per inch: values multiplied by m / d and rounded
// to the nearest integer, halves away from zero.
#include <cstdint>

inline int MulDivRound(int value, int m, int d) {
  if (d == 0) return value;
  const std::int64_t n = static_cast<std::int64_t>(value) * m;
  const std::int64_t q = (2 * (n < 0 ? -n : n) + (d < 0 ? -d : d)) / (2 * static_cast<std::int64_t>(d < 0 ? -d : d));
  return static_cast<int>(((n < 0) != (d < 0)) ? -q : q);
}

inline int ScaleValue(int value, int m, int d) { return MulDivRound(value, m, d); }

struct ScaledBounds {
  int left, top, width, height;
};

// Left and top are scaled as they are; right and bottom (left + width, top + height) likewise, and
// the new width and height are the differences.
inline ScaledBounds ScaleBounds(int left, int top, int width, int height, int m, int d) {
  const int l = MulDivRound(left, m, d), t = MulDivRound(top, m, d);
  const int r = MulDivRound(left + width, m, d), b = MulDivRound(top + height, m, d);
  return {l, t, r - l, b - t};
}
