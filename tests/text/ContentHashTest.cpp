// The cache files' checksum is XXH64 as published: its values for inputs that take each path
// through it (short tails of 1, 4 and 8 bytes, whole stripes of 32, both) are those of the
// reference implementation, so that a file's check can be recomputed by any other tool.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ContentHash.h"

namespace {

// n bytes of (7i + 3) mod 256.
std::string Pattern(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

TEST(ContentHash, IsXxh64WithSeedZero) {
  struct Case {
    std::size_t size;
    std::uint64_t hash;
  };
  // From the reference implementation (libxxhash 0.8.1).
  const Case cases[] = {
      {0, 0xef46db3751d8e999ULL},    {1, 0x1f25c8d0bc1f4bb6ULL},  {3, 0x31d2363f52e564c9ULL},
      {4, 0x9bb64b7d66ee9fdaULL},    {5, 0xc7608efddb7051feULL},  {7, 0x9a7b149959ce60d8ULL},
      {8, 0xdab99d95c6f90092ULL},    {9, 0x170bb6bf975b4c02ULL},  {31, 0xa2aa5f33cc4a6119ULL},
      {32, 0x23c3c17ef790fd97ULL},   {33, 0x50a7cfc7ba588784ULL}, {63, 0x5e3e54b431c7493cULL},
      {64, 0x0eb64b3ef6eeb01fULL},   {65, 0xa383b724b2bd12f1ULL}, {100, 0xa61f8d4c170fe531ULL},
      {1000, 0x5f235fa033f1a3fbULL},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::ContentHash(Pattern(c.size)), c.hash) << c.size;
  EXPECT_EQ(sys::ContentHash("abc"), 0x44bc2cf5ad770999ULL);
  EXPECT_EQ(sys::ContentHash("classicdesk"), 0x5ae6167f488c9c41ULL);
}

}  // namespace
