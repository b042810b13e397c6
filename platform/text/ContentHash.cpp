/*
 * Hashes a byte string in one forward pass of wrapping unsigned arithmetic. Input of 32 bytes or
 * more first goes through four independent accumulators, which are then folded into one; shorter
 * input starts from a constant instead. Both paths add the length, take what is left in steps of
 * eight, four and one bytes, and end in a final mix. Nothing is kept between calls, so equal bytes
 * give equal values.
 */
#include "ContentHash.h"

#include <bit>
#include <cstring>

namespace sys {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// `bits` must lie between 1 and 63: with 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t v, int bits) {
  return (v << bits) | (v >> (64 - bits));
}

// Lanes are read little-endian, whatever the machine, as the description reads them.
std::uint64_t Read64(const unsigned char* p) {
  std::uint64_t v;
  // Copied rather than read through a cast pointer, as `p` may have any alignment.
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}
// The four bytes come back widened, so that the caller's multiplication by kPrime1 keeps all 64
// bits.
std::uint64_t Read32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

std::uint64_t Round(std::uint64_t acc, std::uint64_t lane) {
  acc += lane * kPrime2;
  acc = RotateLeft(acc, 31);
  return acc * kPrime1;
}

std::uint64_t Merge(std::uint64_t acc, std::uint64_t lane) {
  acc ^= Round(0, lane);
  return acc * kPrime1 + kPrime4;
}

}  // namespace

std::uint64_t ContentHash(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  const unsigned char* const end = p + size;
  std::uint64_t acc;
  if (size >= 32) {
    // Four lanes of stripes of 32 bytes, each lane a chain of its own, so that they run side by
    // side in the processor.
    std::uint64_t v1 = kPrime1 + kPrime2, v2 = kPrime2, v3 = 0, v4 = 0 - kPrime1;
    // Formed only when at least 32 bytes exist, so it cannot point before the start. With 70 bytes
    // it is offset 38: stripes run at 0 and 32, p stops at 64, and the 6 bytes left are taken as
    // one group of four and two single bytes.
    const unsigned char* const lastStripe = end - 32;
    do {
      v1 = Round(v1, Read64(p));
      v2 = Round(v2, Read64(p + 8));
      v3 = Round(v3, Read64(p + 16));
      v4 = Round(v4, Read64(p + 24));
      p += 32;
    } while (p <= lastStripe);
    acc = RotateLeft(v1, 1) + RotateLeft(v2, 7) + RotateLeft(v3, 12) + RotateLeft(v4, 18);
    acc = Merge(acc, v1);
    acc = Merge(acc, v2);
    acc = Merge(acc, v3);
    acc = Merge(acc, v4);
  } else {
    acc = kPrime5;
  }
  acc += size;
  for (; p + 8 <= end; p += 8) {
    acc ^= Round(0, Read64(p));
    acc = RotateLeft(acc, 27) * kPrime1 + kPrime4;
  }
  if (p + 4 <= end) {
    acc ^= Read32(p) * kPrime1;
    acc = RotateLeft(acc, 23) * kPrime2 + kPrime3;
    p += 4;
  }
  for (; p < end; ++p) {
    acc ^= *p * kPrime5;
    acc = RotateLeft(acc, 11) * kPrime1;
  }
  // Each shift folds high bits into low ones and each multiplication carries low bits upwards.
  // Every step can be undone, so different accumulators stay different here.
  acc ^= acc >> 33;
  acc *= kPrime2;
  acc ^= acc >> 29;
  acc *= kPrime3;
  acc ^= acc >> 32;
  return acc;
}

}  // namespace sys
