/*
 * Computes spare room for growing surfaces and decides when existing memory still fits.
 */
#include "SurfaceCapacity.h"

#include <algorithm>
#include <cstdint>

namespace sys {

namespace {

int GrowSide(int wanted, int limit) {
  wanted = std::max(wanted, 0);
  const int spare = std::min(wanted / 8, kSurfaceSpareSide);
  // Wanting 1000 with limit 1050 gives 1050; wanting 2000 with limit 1920 still gives 2000.
  return std::max(wanted, std::min(wanted + spare, limit));
}

std::int64_t Pixels(Size s) {
  // Multiplies in 64 bits, since large sides would overflow int.
  return std::int64_t{std::max(s.cx, 0)} * std::max(s.cy, 0);
}

}  // namespace

Size CapacityToGrow(Size wanted, Size limit) {
  return {GrowSide(wanted.cx, limit.cx), GrowSide(wanted.cy, limit.cy)};
}

bool CapacityServes(Size capacity, Size wanted) {
  return wanted.cx <= capacity.cx && wanted.cy <= capacity.cy &&
         4 * Pixels(wanted) >= Pixels(capacity);
}

}  // namespace sys
