#include "ScrollBarTracker.h"

namespace sys {
namespace {

int Along(ScrollBarKind kind, Point p) {
  return kind == ScrollBarKind::Horizontal ? p.x : p.y;
}
int LeadingEdge(ScrollBarKind kind, const Rect& r) {
  return kind == ScrollBarKind::Horizontal ? r.left : r.top;
}

}  // namespace

ScrollBarTracker::ScrollBarTracker(Hooks hooks)
    : dragThumb_(std::move(hooks.dragThumb)),
      press_({std::move(hooks.capture), std::move(hooks.setRepeat), std::move(hooks.pressedChanged),
              [this, step = std::move(hooks.step)] {
                if (step) step(held_);
              }}) {}

bool ScrollBarTracker::Press(const ScrollBarLayout& layout, ScrollPart part, Point p) {
  if (Tracking() || part == ScrollPart::None) return true;
  held_ = part;
  last_ = p;
  if (part == ScrollPart::Thumb) {
    thumbGrab_ = Along(layout.kind, p) - LeadingEdge(layout.kind, layout.thumb);
    press_.SetRules({});
  } else {
    press_.SetRules(
        {.clickOnPress = true, .repeatDelayMs = kRepeatDelayMs, .repeatMs = kScrollRepeatMs});
  }
  return press_.Press(true);
}

bool ScrollBarTracker::Move(const ScrollBarLayout& layout, Point p) {
  if (!Tracking()) return true;
  last_ = p;
  if (held_ == ScrollPart::Thumb) {
    if (!dragThumb_) return true;
    // A copy: the drag may destroy the owner, and this tracker with its hooks.
    const std::function<void(int)> drag = dragThumb_;
    const int thumbStart = Along(layout.kind, p) - thumbGrab_;
    return press_.RunHook([drag, thumbStart] { drag(thumbStart); });
  }
  return press_.Move(HitTestScrollBar(layout, p) == held_);
}

bool ScrollBarTracker::Tick(const ScrollBarLayout& layout) {
  if (!Tracking() || held_ == ScrollPart::Thumb) return true;
  // The thumb may have moved up to the pointer since the last step.
  if (!press_.Move(HitTestScrollBar(layout, last_) == held_)) return false;
  return press_.Tick();
}

bool ScrollBarTracker::Release() {
  held_ = ScrollPart::None;
  // Arrows and page areas act when pressed, never when released.
  return press_.Release(false);
}

bool ScrollBarTracker::CaptureLost() {
  held_ = ScrollPart::None;
  return press_.CaptureLost();
}

bool ScrollBarTracker::Cancel() {
  held_ = ScrollPart::None;
  return press_.Cancel();
}

}  // namespace sys
