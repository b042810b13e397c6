#pragma once
// When a window's commit asks the compositor for a frame callback. A commit that stands alone (a
// clock's tick, a click's repaint) asks for none: the compositor then sends nothing back for it,
// and the window does not wake for a frame it would not use. A commit that comes soon after the
// one before (a resize, a drag, a burst of repaints) asks for one, and the next commit waits for
// its done, so that a window drawing all the time draws no faster than the output shows.
#include <cstdint>

namespace sys::wayland {

class FramePacer {
 public:
  // Commits closer together than this are a burst: about three frames at 60 Hz.
  static constexpr std::int64_t kBurstMs = 50;

  // Whether a commit may go now: none waits for a frame callback's done.
  bool MayCommit() const { return !waiting_; }
  // A commit goes at `nowMs`: returns whether it asks for a frame callback.
  bool Commit(std::int64_t nowMs);
  // The frame callback's done came, or the callback went with the surface's role.
  void Done() { waiting_ = false; }

 private:
  bool waiting_ = false;
  bool committed_ = false;
  std::int64_t lastMs_ = 0;
};

}  // namespace sys::wayland
