#include "ClassicFrame.h"

#include "FrameLayout.h"

namespace sys::wayland {
namespace {

// Where `v` lies along an extent: near its start (-1) or its end (1) by `reach`, or between (0).
// Near both, in a window too small for them to part, the nearer.
int Zone(int v, int extent, int reach) {
  const bool nearStart = v < reach, nearEnd = v >= extent - reach;
  if (nearStart && nearEnd) return 2 * v < extent ? -1 : 1;
  return nearStart ? -1 : nearEnd ? 1 : 0;
}

// The sizing edge at `p`, which lies in the border of a sizeable window: on a side's border, the
// corner where it is near the end of the side.
FramePart SizingEdge(const Rect& outer, Point p) {
  int h = Zone(p.x, outer.right, kSizingBorder), v = Zone(p.y, outer.bottom, kSizingBorder);
  if (v == 0) v = Zone(p.y, outer.bottom, kCornerReach);
  if (h == 0) h = Zone(p.x, outer.right, kCornerReach);
  constexpr FramePart kParts[3][3] = {
      {FramePart::TopLeft, FramePart::Top, FramePart::TopRight},
      {FramePart::Left, FramePart::None, FramePart::Right},
      {FramePart::BottomLeft, FramePart::Bottom, FramePart::BottomRight},
  };
  return kParts[v + 1][h + 1];
}

}  // namespace

FrameInsets ClassicFrameInsets(const FrameState& state) {
  if (state.fullscreen) return {};
  const FrameLayout l = LayOutFrame(state);
  return {l.border, l.border + kCaptionHeight, l.border, l.border};
}

FramePart HitTestClassicFrame(const FrameState& state, Point p) {
  const FrameLayout l = LayOutFrame(state);
  if (!l.outer.Contains(p)) return FramePart::None;
  if (l.client.Contains(p)) return FramePart::Client;
  if (state.sizeable && !state.maximized && !l.outer.Inflate(-l.border, -l.border).Contains(p))
    return SizingEdge(l.outer, p);
  if (l.close.Contains(p)) return FramePart::CloseBox;
  if (l.maximize.Contains(p)) return FramePart::MaximizeBox;
  if (l.minimize.Contains(p)) return FramePart::MinimizeBox;
  if (l.icon.Contains(p)) return FramePart::SystemMenu;
  // The caption bar, the line under it, and the fixed border of a window that does not size,
  // which moves the window as the caption does.
  return FramePart::Caption;
}

Rect ClassicFramePartRect(const FrameState& state, FramePart part) {
  const FrameLayout l = LayOutFrame(state);
  switch (part) {
    case FramePart::Caption:
      return l.bar;
    case FramePart::SystemMenu:
      return l.icon;
    case FramePart::MinimizeBox:
      return l.minimize;
    case FramePart::MaximizeBox:
      return l.maximize;
    case FramePart::CloseBox:
      return l.close;
    default:
      return {};
  }
}

}  // namespace sys::wayland
