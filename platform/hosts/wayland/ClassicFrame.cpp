#include "ClassicFrame.h"

#include "FrameLayout.h"

namespace sys::wayland {
namespace {

// The sizing edge at `p`, which lies in the border of a sizeable window.
FramePart SizingEdge(const Rect& outer, Point p) {
  const bool left = p.x < kSizingBorder, right = p.x >= outer.right - kSizingBorder;
  const bool top = p.y < kSizingBorder, bottom = p.y >= outer.bottom - kSizingBorder;
  // Along an edge, near enough a corner: the corner.
  const bool nearLeft = p.x < kCornerReach, nearRight = p.x >= outer.right - kCornerReach;
  const bool nearTop = p.y < kCornerReach, nearBottom = p.y >= outer.bottom - kCornerReach;
  if ((top && nearLeft) || (left && nearTop)) return FramePart::TopLeft;
  if ((top && nearRight) || (right && nearTop)) return FramePart::TopRight;
  if ((bottom && nearLeft) || (left && nearBottom)) return FramePart::BottomLeft;
  if ((bottom && nearRight) || (right && nearBottom)) return FramePart::BottomRight;
  if (left) return FramePart::Left;
  if (right) return FramePart::Right;
  if (top) return FramePart::Top;
  return FramePart::Bottom;
}

}  // namespace

FrameInsets ClassicFrameInsets(const FrameState& state) {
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
