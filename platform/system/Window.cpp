/*
 * Works out geometry and inherited state by walking the parent links on each call, so a change to
 * an ancestor counts at once.
 */
#include "Window.h"

#include "ChildIndex.h"

namespace sys {

// Defined here because deleting the ChildIndex member needs its complete type.
Window::~Window() = default;

Window* Window::TopLevel() {
  Window* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

Rect Window::ClientRect() const {
  // Insets larger than the window give an empty client area, not a negative size.
  return {0, 0, std::max(0, rect_.Width() - insets_.left - insets_.right),
          std::max(0, rect_.Height() - insets_.top - insets_.bottom)};
}

Point Window::ClientOriginOnSurface() const {
  Point p{insets_.left, insets_.top};
  for (const Window* w = this; w->parent_; w = w->parent_) {
    // With left insets of 2, a left edge at 10 and a top-level parent's left inset of 3, x becomes
    // 2 + 10 + 3 = 15.
    p = p + w->rect_.TopLeft();
    p = p + Point{w->parent_->insets_.left, w->parent_->insets_.top};
  }
  return p;
}

Rect Window::SurfaceRect() const {
  const Point o = ClientOriginOnSurface();
  return Rect::FromSize(o.x - insets_.left, o.y - insets_.top, rect_.Width(), rect_.Height());
}

bool Window::IsShowing() const {
  for (const Window* w = this; w; w = w->parent_)
    if (!w->visible_) return false;
  return true;
}

bool Window::IsEnabledDeep() const {
  for (const Window* w = this; w; w = w->parent_)
    if (!w->enabled_) return false;
  return true;
}

}  // namespace sys
