#include "PressTracker.h"

namespace sys {

PressTracker::PressTracker(PressHooks hooks, PressRules rules)
    : hooks_(std::move(hooks)), rules_(rules) {}

PressTracker::~PressTracker() {
  if (destroyed_) *destroyed_ = true;
}

// Notices the tracker's destruction while it watches, as a hook may destroy the owner and the
// tracker with it; watches nest, and an inner one passes the news on.
class PressTracker::Watch {
 public:
  explicit Watch(PressTracker& t) : tracker_(t), outer_(t.destroyed_) {
    t.destroyed_ = &destroyed_;
  }
  ~Watch() {
    if (!destroyed_)
      tracker_.destroyed_ = outer_;
    else if (outer_)
      *outer_ = true;
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  bool Destroyed() const { return destroyed_; }

 private:
  PressTracker& tracker_;
  bool* const outer_;
  bool destroyed_ = false;
};

template <typename F, typename... Args>
bool PressTracker::Call(const F& hook, Args... args) {
  if (!hook) return true;
  const F run = hook;  // the tracker holding the hook may go while it runs
  Watch watch(*this);
  run(args...);
  return !watch.Destroyed();
}

bool PressTracker::Press(bool over) {
  if (keyHeld_) return true;
  // A press whose release went elsewhere ends without a click; the new one starts afresh.
  if (held_ && !End(false)) return false;
  held_ = true;
  over_ = over;
  if (!Call(hooks_.capture, true)) return false;
  if (rules_.repeatDelayMs && !Call(hooks_.setRepeat, rules_.repeatDelayMs)) return false;
  if (over && !Call(hooks_.pushedChanged)) return false;
  if (rules_.clickOnPress && over) return Call(hooks_.click);
  return true;
}

bool PressTracker::Move(bool over) {
  if (!held_ || over == over_) return true;
  over_ = over;
  return Call(hooks_.pushedChanged);
}

bool PressTracker::Release(bool over) {
  if (!held_) return true;
  if (!End(true)) return false;
  // Last: the click may destroy the owner.
  if (!rules_.clickOnPress && over) return Call(hooks_.click);
  return true;
}

bool PressTracker::Tick() {
  if (!held_ || !rules_.repeatDelayMs) return true;
  if (!Call(hooks_.setRepeat, rules_.repeatMs)) return false;
  if (!over_ || !hooks_.click) return true;
  const std::function<void()> click = hooks_.click;
  Watch watch(*this);
  try {
    click();
  } catch (...) {
    // A click that fails stops the repeat before the failure is reported, so that the report
    // does not come again at every tick. The press itself goes on.
    if (!watch.Destroyed() && hooks_.setRepeat) hooks_.setRepeat(0);
    throw;
  }
  return !watch.Destroyed();
}

bool PressTracker::CaptureLost() {
  return !held_ || End(false);
}

bool PressTracker::Cancel() {
  if (!EndKeyPress()) return false;
  return !held_ || End(true);
}

bool PressTracker::KeyDown() {
  if (held_ || keyHeld_) return true;
  keyHeld_ = true;
  return Call(hooks_.pushedChanged);
}

bool PressTracker::KeyUp() {
  if (!keyHeld_) return true;
  if (!EndKeyPress()) return false;
  return Call(hooks_.click);
}

bool PressTracker::FocusLost() {
  return EndKeyPress();
}

bool PressTracker::EndKeyPress() {
  if (!keyHeld_) return true;
  keyHeld_ = false;
  return Call(hooks_.pushedChanged);
}

bool PressTracker::RunHook(const std::function<void()>& hook) {
  return Call(hook);
}

bool PressTracker::End(bool releaseMouse) {
  const bool wasPushed = Pushed();
  held_ = false;
  over_ = false;
  // The timer stops first: a click that fails after it must not leave it ticking.
  if (rules_.repeatDelayMs && !Call(hooks_.setRepeat, 0u)) return false;
  if (releaseMouse && !Call(hooks_.capture, false)) return false;
  if (wasPushed && !Call(hooks_.pushedChanged)) return false;
  return true;
}

}  // namespace sys
