#pragma once
// Where each piece of the classic frame lies for a window's state, in window coordinates: what
// painting, hit testing and the parts' rectangles all read, so that they agree.
#include "ClassicFrame.h"

namespace sys::wayland {

// A sizeable window's border: the 2-px window edge and 2 px of face.
constexpr int kSizingBorder = 4;
// The fixed border of a window that does not size: the window edge and 1 px of face.
constexpr int kFixedBorder = 3;
// The caption bar, and the line of face colour between it and the client area.
constexpr int kCaptionBarHeight = 25;
constexpr int kCaptionHeight = kCaptionBarHeight + 1;
// How far the sizing corners reach along the edges from the window's corners.
constexpr int kCornerReach = kCaptionBarHeight;
// The caption boxes, and the gap between the maximize and the close box.
constexpr int kBoxWidth = 16;
constexpr int kBoxHeight = 14;
constexpr int kBoxGap = 2;
constexpr int kBoxMargin = 2;  // between the last box and the bar's right end
constexpr int kSmallIconSize = 16;
constexpr int kIconMargin = 2;  // between the bar's left end and the icon
constexpr int kTextGap = 3;     // before and after the caption text

struct FrameLayout {
  int border = 0;  // the width of the border on each side: 0 when maximized
  Rect outer;
  Rect bar;                        // the caption bar
  Rect client;                     // inside the frame; never of negative size
  Rect icon;                       // empty when the window has no icon
  Rect minimize, maximize, close;  // empty for a box the window does not have
  Rect text;                       // where the caption text may go
};

FrameLayout LayOutFrame(const FrameState& state);

}  // namespace sys::wayland
