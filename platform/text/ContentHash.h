#pragma once
// A fast 64-bit hash of bytes, for telling a file that is whole from one a disk, a crash or a
// careless hand changed: XXH64 with seed 0, as its published description defines it, so that its
// values can be checked against any other implementation. It is no defence against someone who
// means harm, who can compute it as well: the cache folder's owner and mode are.
#include <cstdint>
#include <string_view>

namespace sys {

std::uint64_t ContentHash(std::string_view bytes);

}  // namespace sys
