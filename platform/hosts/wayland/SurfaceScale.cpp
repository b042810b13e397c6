#include "SurfaceScale.h"

#include <algorithm>
#include <cstdint>

namespace sys::wayland {

namespace {

// Scales beyond 10 are no real output's, and would let a hostile one overflow the sizes.
constexpr int kMaxPer120 = 10 * SurfaceScale::kUnit;

std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

}  // namespace

SurfaceScale SurfaceScale::Whole(int scale) {
  return SurfaceScale(std::clamp(scale, 1, kMaxPer120 / kUnit) * kUnit);
}

SurfaceScale SurfaceScale::Fraction(int per120) {
  return SurfaceScale(std::clamp(per120, kUnit, kMaxPer120));
}

int SurfaceScale::Dpi() const {
  return static_cast<int>(RoundedQuotient(std::int64_t{96} * per120_, kUnit));
}

int SurfaceScale::ToPixels(int coordinate) const {
  return static_cast<int>(RoundedQuotient(std::int64_t{coordinate} * per120_, kUnit));
}

double SurfaceScale::ToPixels(double coordinate) const {
  return coordinate * per120_ / kUnit;
}

int SurfaceScale::ToCoordinates(int pixels) const {
  return static_cast<int>(RoundedQuotient(std::int64_t{pixels} * kUnit, per120_));
}

int SurfaceScale::Exact(int pixels) const {
  // Within one coordinate's worth of pixels there is always a size that comes back whole.
  for (int p = std::max(pixels, 1); p <= pixels + Ceiling(); ++p)
    if (ToPixels(ToCoordinates(p)) == p) return p;
  return ToPixels(ToCoordinates(pixels) + 1);
}

}  // namespace sys::wayland
