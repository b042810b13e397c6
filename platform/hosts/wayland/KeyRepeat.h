#pragma once
// The host's own key repeat: Wayland sends a key once, with the rate and delay at which the
// client repeats it while it stays down.
#include <cstdint>

namespace sys::wayland {

class KeyRepeat {
 public:
  // wl_keyboard.repeat_info: `rate` repeats a second (0 for none), after `delayMs`.
  void SetInfo(int rate, int delayMs);
  // A repeating key went down at `nowMs`; it repeats until Stop.
  void Start(std::uint32_t key, std::int64_t nowMs);
  void Stop() { active_ = false; }
  // Whether `key` is the one repeating.
  bool Repeating(std::uint32_t key) const { return active_ && key_ == key; }
  // When the next repeat is due, or -1 when none is.
  std::int64_t DueMs() const { return active_ ? nextMs_ : -1; }
  // The repeats due by `nowMs`, at most a few, after which the next is due from now on: a loop
  // that slept long types no burst.
  int Take(std::int64_t nowMs);
  std::uint32_t Key() const { return key_; }

 private:
  int rate_ = 25;
  int delayMs_ = 600;
  bool active_ = false;
  std::uint32_t key_ = 0;
  std::int64_t nextMs_ = 0;
};

}  // namespace sys::wayland
