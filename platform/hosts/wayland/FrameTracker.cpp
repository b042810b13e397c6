/*
 * Turns presses and releases on frame parts into commands. Press answers at once for the caption,
 * the edges and the icon; for a box it only records the part in held_, and Release gives the
 * command.
 */
#include "FrameTracker.h"

#include <cstdlib>

namespace sys::wayland {

bool IsSizingEdge(FramePart part) {
  switch (part) {
    case FramePart::Left:
    case FramePart::Right:
    case FramePart::Top:
    case FramePart::Bottom:
    case FramePart::TopLeft:
    case FramePart::TopRight:
    case FramePart::BottomLeft:
    case FramePart::BottomRight:
      return true;
    default:
      return false;
  }
}

FrameCommand FrameTracker::Press(FramePart part, Point p, std::int64_t timeMs,
                                 const DoubleClickSettings& doubleClick) {
  held_ = FramePart::None;
  const bool caption = part == FramePart::Caption;
  // With limits of 500 ms and 4 pixels, a press 300 ms later and 3 pixels away completes the pair;
  // 5 pixels away on either axis, it starts a new one.
  const bool second = caption && lastWasCaption_ && timeMs - lastCaptionMs_ <= doubleClick.timeMs &&
                      std::abs(p.x - lastCaptionAt_.x) <= doubleClick.distance &&
                      std::abs(p.y - lastCaptionAt_.y) <= doubleClick.distance;
  // A third press starts a pair of its own.
  lastWasCaption_ = caption && !second;
  // Time and place are stored for a press on any part, but count only while lastWasCaption_ is
  // set, so a press elsewhere between two on the caption breaks the pair.
  lastCaptionMs_ = timeMs;
  lastCaptionAt_ = p;
  if (second) return {FrameAction::ToggleMaximize};
  if (caption) return {FrameAction::Move};
  if (IsSizingEdge(part)) return {FrameAction::Resize, part};
  switch (part) {
    case FramePart::SystemMenu:
      return {FrameAction::WindowMenu};
    case FramePart::MinimizeBox:
    case FramePart::MaximizeBox:
    case FramePart::CloseBox:
      held_ = part;
      return {};
    default:
      return {};
  }
}

FrameCommand FrameTracker::Release(FramePart part) {
  const FramePart held = held_;
  // The hold ends whatever part the pointer is over, so letting go outside the box cancels it.
  held_ = FramePart::None;
  if (held == FramePart::None || part != held) return {};
  switch (held) {
    case FramePart::MinimizeBox:
      return {FrameAction::Minimize};
    case FramePart::MaximizeBox:
      return {FrameAction::ToggleMaximize};
    case FramePart::CloseBox:
      return {FrameAction::Close};
    default:
      return {};
  }
}

}  // namespace sys::wayland
