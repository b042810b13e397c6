/*
 * Works from the outside in: the border, then the bar and client area within it, then the boxes
 * leftwards from the bar's right end and the icon at its left, with the caption text given what
 * remains between. Pieces a state does not have keep their default rectangle.
 */
#include "FrameLayout.h"

#include <algorithm>

namespace sys::wayland {
namespace {

bool HasIcon(const FrameState& state) {
  if (!state.icons) return false;
  return std::any_of(state.icons->begin(), state.icons->end(), [](const IconImage& image) {
    return image.size > 0 && image.argb.size() >= static_cast<std::size_t>(image.size) * image.size;
  });
}

}  // namespace

FrameLayout LayOutFrame(const FrameState& state) {
  FrameLayout l;
  l.outer = {0, 0, std::max(0, state.outer.cx), std::max(0, state.outer.cy)};
  if (state.fullscreen) {
    l.client = l.outer;
    return l;
  }
  l.border = state.maximized ? 0 : state.sizeable ? kSizingBorder : kFixedBorder;
  const int b = l.border;
  // The max stops a tiny window from turning the bar inside out: 5 pixels wide with a border of 4
  // gives right = max(4, 1) = 4.
  l.bar = {b, b, std::max(b, l.outer.right - b), b + kCaptionBarHeight};
  const int clientTop = b + kCaptionHeight;
  l.client = {b, clientTop, std::max(b, l.outer.right - b),
              std::max(clientTop, l.outer.bottom - b)};

  const int boxTop = l.bar.top + (kCaptionBarHeight - kBoxHeight) / 2;
  l.close = Rect::FromSize(l.bar.right - kBoxMargin - kBoxWidth, boxTop, kBoxWidth, kBoxHeight);
  int boxesLeft = l.close.left;
  if (state.sizeable) {
    // In a window 200 wide, close starts at 178, maximize at 160 and minimize at 144.
    l.maximize = l.close.Offset(-kBoxWidth - kBoxGap, 0);
    l.minimize = l.maximize.Offset(-kBoxWidth, 0);
    boxesLeft = l.minimize.left;
  }

  int textLeft = l.bar.left + kTextGap;
  if (HasIcon(state)) {
    const int iconTop = l.bar.top + (kCaptionBarHeight - kSmallIconSize) / 2;
    l.icon = Rect::FromSize(l.bar.left + kIconMargin, iconTop, kSmallIconSize, kSmallIconSize);
    textLeft = l.icon.right + kTextGap;
  }
  l.text = {textLeft, l.bar.top, std::max(textLeft, boxesLeft - kTextGap), l.bar.bottom};
  return l;
}

}  // namespace sys::wayland
