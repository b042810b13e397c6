/*
 * Keeps the time of the next repeat and counts the intervals passed whenever Take is called.
 */
#include "KeyRepeat.h"

#include <algorithm>

namespace sys::wayland {

namespace {
constexpr int kMaxCatchUp = 3;
}

void KeyRepeat::SetInfo(int rate, int delayMs) {
  rate_ = std::clamp(rate, 0, 1000);
  delayMs_ = std::clamp(delayMs, 0, 60000);
  if (rate_ == 0) active_ = false;
}

void KeyRepeat::Start(std::uint32_t key, std::int64_t nowMs) {
  if (rate_ == 0) return;
  active_ = true;
  key_ = key;
  nextMs_ = nowMs + delayMs_;
}

int KeyRepeat::Take(std::int64_t nowMs) {
  if (!active_ || nowMs < nextMs_) return 0;
  // No division by zero: SetInfo stops the repeat at rate 0 and Start refuses it.
  const std::int64_t interval = std::max(1, 1000 / rate_);
  // At 25 a second, 90 ms late gives 90 / 40 + 1 = 3.
  const std::int64_t due = (nowMs - nextMs_) / interval + 1;
  nextMs_ += due * interval;
  if (due > kMaxCatchUp) nextMs_ = nowMs + interval;
  return static_cast<int>(std::min<std::int64_t>(due, kMaxCatchUp));
}

}  // namespace sys::wayland
