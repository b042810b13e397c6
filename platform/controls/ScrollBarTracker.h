#pragma once
// The mouse on a scroll bar, for every control that has one: a pressed arrow or page area steps
// at once, again after the repeat delay and then at the scroll rate while the pointer stays on it
// (a page area stops where the thumb has reached the pointer), and a pressed thumb follows the
// pointer. Built on the press tracker; the owner keeps the range and says which bar is held.
#include <functional>

#include "PressTracker.h"
#include "ScrollBar.h"

namespace sys {

// How often a held arrow or page area steps once it repeats.
constexpr unsigned kScrollRepeatMs = 50;

class ScrollBarTracker {
 public:
  struct Hooks {
    std::function<void(bool hold)> capture;
    std::function<void(unsigned ms)> setRepeat;     // 0 stops the timer
    std::function<void()> pressedChanged;           // Pressed() changed: repaint the bar
    std::function<void(ScrollPart part)> step;      // an arrow or a page area acts
    std::function<void(int thumbStart)> dragThumb;  // the thumb's leading edge should be here
  };

  explicit ScrollBarTracker(Hooks hooks);

  bool Tracking() const { return held_ != ScrollPart::None; }
  ScrollPart Held() const { return held_; }
  // The held part while the pointer is over it: drawn pressed.
  ScrollPart Pressed() const { return press_.Pushed() ? held_ : ScrollPart::None; }

  // Points are in the layout's coordinates. Each call returns false when a hook destroyed the
  // owner, as the press tracker's do.
  bool Press(const ScrollBarLayout& layout, ScrollPart part, Point p);
  bool Move(const ScrollBarLayout& layout, Point p);
  // The repeat timer's tick, with the bar as it is now.
  bool Tick(const ScrollBarLayout& layout);
  bool Release();
  bool CaptureLost();
  bool Cancel();

 private:
  ScrollPart held_ = ScrollPart::None;
  Point last_;
  int thumbGrab_ = 0;  // the pointer less the thumb's leading edge, along the bar
  std::function<void(int)> dragThumb_;
  PressTracker press_;
};

}  // namespace sys
