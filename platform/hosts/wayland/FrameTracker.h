#pragma once
// What the pointer does on the classic frame a Wayland host draws: a press on the caption moves
// the window (twice in a row maximizes or restores it), on the border sizes it, at the icon opens
// the window menu; a box is held while pressed and does its work when released over it.
#include <cstdint>

#include "ClassicFrame.h"
#include "Host.h"

namespace sys::wayland {

enum class FrameAction { None, Move, Resize, ToggleMaximize, Minimize, Close, WindowMenu };

struct FrameCommand {
  FrameAction action = FrameAction::None;
  FramePart edge = FramePart::None;  // for Resize
  friend bool operator==(const FrameCommand&, const FrameCommand&) = default;
};

bool IsSizingEdge(FramePart part);

class FrameTracker {
 public:
  // A left press at `p` (window coordinates) on `part`.
  FrameCommand Press(FramePart part, Point p, std::int64_t timeMs,
                     const DoubleClickSettings& doubleClick);
  // The left button's release with the pointer over `part`.
  FrameCommand Release(FramePart part);
  // The box to draw pushed with the pointer over `part`: the one held, while over it.
  FramePart Pushed(FramePart part) const { return part == held_ ? held_ : FramePart::None; }
  FramePart Held() const { return held_; }

 private:
  FramePart held_ = FramePart::None;
  bool lastWasCaption_ = false;
  std::int64_t lastCaptionMs_ = 0;
  Point lastCaptionAt_;
};

}  // namespace sys::wayland
