#pragma once
// The host's monotonic clock; input events are stamped with it when they are read.
#include <time.h>

#include <cstdint>

namespace sys::x11 {

inline std::int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace sys::x11
