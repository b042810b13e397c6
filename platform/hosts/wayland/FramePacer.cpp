/*
 * Tells a burst by time alone: commits 49 ms apart count, 50 do not.
 */
#include "FramePacer.h"

namespace sys::wayland {

bool FramePacer::Commit(std::int64_t nowMs) {
  const bool burst = committed_ && nowMs - lastMs_ < kBurstMs;
  committed_ = true;
  lastMs_ = nowMs;
  waiting_ = burst;
  return burst;
}

}  // namespace sys::wayland
