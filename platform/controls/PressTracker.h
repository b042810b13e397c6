#pragma once
// The press logic every button-like part shares, a native window or one drawn on its parent: the
// owner feeds it the mouse (is the pointer over the part?) and its repeat timer's ticks, and it
// holds the mouse through the owner, says whether the part is shown pushed and when it clicks.
//
//   event                 pushed   click         mouse
//   press over it         yes      (on press)    held
//   move off              no
//   move back over        yes
//   release over it       no       yes           let go
//   release off it        no       no            let go
// With a repeat, the click comes again after the delay and then at the rate, while the pointer
// is over the part; the timer runs while the press lasts. A repeated click that fails stops the
// repeat, not the press.
//
// Held() is false during the release's click and true during a repeated one.
//
// A button that takes the focus is pressed by the keyboard too, with the key that clicks it:
//   event                 pushed   click
//   key down              yes
//   key up                no       yes
//   focus lost            no       no      (so also on deactivation, which takes the focus)
//   cancelled             no       no
// The two presses exclude each other: the key is ignored while the mouse holds the part, and a
// mouse press while the key is down.
//
// Hooks may destroy the owner, and the tracker with it (a click that closes the window): every
// call returns false when that happened, and the owner must then return at once.
#include <functional>

namespace sys {

// How long a held part waits before it starts repeating.
constexpr unsigned kRepeatDelayMs = 400;

// How a part acts on a press.
struct PressRules {
  bool clickOnPress = false;   // click when pressed (scroll arrows), not when released
  unsigned repeatDelayMs = 0;  // 0: no repeat
  unsigned repeatMs = 0;
};

// What the owner does for its tracker.
struct PressHooks {
  std::function<void(bool hold)> capture;      // take or let go of the mouse
  std::function<void(unsigned ms)> setRepeat;  // (re)start the repeat timer; 0 stops it
  std::function<void()> pushedChanged;         // Pushed() changed: show it
  std::function<void()> click;
};

class PressTracker {
 public:
  explicit PressTracker(PressHooks hooks, PressRules rules = {});
  ~PressTracker();
  PressTracker(const PressTracker&) = delete;
  PressTracker& operator=(const PressTracker&) = delete;

  void SetRules(const PressRules& rules) { rules_ = rules; }
  // A press of the mouse is under way.
  bool Held() const { return held_; }
  // Held with the pointer over the part, or by the key: drawn pushed.
  bool Pushed() const { return (held_ && over_) || keyHeld_; }

  bool Press(bool over);
  bool Move(bool over);
  bool Release(bool over);
  bool Tick();
  // The mouse was taken away: another window holds it now, or the window system took it as the
  // part's window lost the focus or was deactivated. The press ends without a click.
  bool CaptureLost();
  // The press ends without a click, and the mouse is let go (the part was disabled or hidden).
  bool Cancel();

  // The key that clicks the part went down (not a repeat of the keyboard's) or came up.
  bool KeyDown();
  bool KeyUp();
  // The part lost the focus, and with it the key: a key press ends without a click. A press of
  // the mouse ends with the capture, which the window system takes away after the focus.
  bool FocusLost();
  // Runs another hook of the owner's under the same watch as the tracker's own: false when it
  // destroyed the owner, and the tracker with it.
  bool RunHook(const std::function<void()>& hook);

 private:
  class Watch;
  bool End(bool releaseMouse);
  bool EndKeyPress();
  // Runs a hook; false when the tracker was destroyed inside it.
  template <typename F, typename... Args>
  bool Call(const F& hook, Args... args);

  PressHooks hooks_;
  PressRules rules_;
  bool held_ = false;
  bool over_ = false;
  bool keyHeld_ = false;
  bool* destroyed_ = nullptr;  // the innermost watch of a hook that runs, told by the destructor
};

}  // namespace sys
