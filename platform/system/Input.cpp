// Input from the hosts: queued as it comes, and given its target when it is taken from the queue:
// mouse messages to the window under the pointer or to the capture, the wheel and keys to the
// focus, the close box to its window; double-click detection. Input for a window that is
// disabled, or inside one (the windows a modal loop disabled), is dropped here and nowhere else.
#include <algorithm>

#include "ChildIndex.h"
#include "Keys.h"
#include "WindowSystem.h"

namespace sys {
namespace {

unsigned ButtonBit(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return MK_LBUTTON;
    case MouseButton::Right:
      return MK_RBUTTON;
    case MouseButton::Middle:
      return MK_MBUTTON;
  }
  return 0;
}

unsigned DownMessage(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return WM_LBUTTONDOWN;
    case MouseButton::Right:
      return WM_RBUTTONDOWN;
    case MouseButton::Middle:
      return WM_MBUTTONDOWN;
  }
  return WM_NULL;
}

}  // namespace

bool WindowSystem::TakesInput(const Window* w) {
  return w && w->IsEnabledDeep();
}

Window* WindowSystem::HitTest(Window* top, Point p) {
  // The topmost visible child under the point, descending; a disabled window passes the mouse
  // to its parent.
  Window* hit = top;
  for (;;) {
    Window* next = nullptr;
    const Point origin = hit->ClientOriginOnSurface();
    if (!hit->ClientRect().Offset(origin).Contains(p)) break;
    // Of the children under the point, the one highest in z-order.
    const Point local = p - origin;
    ChildIndex::ForEachChildMeeting(
        hit, {local.x, local.y, local.x + 1, local.y + 1}, [&](Window* c) {
          if (c->visible_ && c->enabled_ && (!next || c->zOrder_ > next->zOrder_)) next = c;
        });
    if (!next) break;
    hit = next;
  }
  return hit;
}

void WindowSystem::OnMouse(Window* top, const HostMouseEvent& e) {
  unsigned mods = 0;
  if (e.modifiers & kModShift) mods |= MK_SHIFT;
  if (e.modifiers & kModCtrl) mods |= MK_CONTROL;
  if (e.kind == HostMouseEvent::Kind::Press) buttonsDown_ |= ButtonBit(e.button);
  if (e.kind == HostMouseEvent::Kind::Release) buttonsDown_ &= ~ButtonBit(e.button);
  Queued q;
  q.kind = Queued::Kind::Mouse;
  q.message.window = top;
  q.message.keyState = buttonsDown_ | mods;  // the buttons as they were at this event
  q.message.modifiers = e.modifiers;
  q.mouse = e;
  queue_.push_back(q);
}

void WindowSystem::OnKey(Window* top, const HostKeyEvent& e) {
  Queued q;
  q.kind = Queued::Kind::Key;
  q.message.window = top;
  q.key = e;
  queue_.push_back(q);
}

void WindowSystem::OnCloseRequest(Window* top) {
  Queued q;
  q.kind = Queued::Kind::Close;
  q.message.window = top;
  queue_.push_back(q);
}

bool WindowSystem::ResolveMouse(const Queued& q, Message& m) {
  Window* top = q.message.window;
  const HostMouseEvent& e = q.mouse;
  const auto targetNow = [&]() -> Window* {
    Window* t = nullptr;
    if (e.kind == HostMouseEvent::Kind::Wheel) {
      // The wheel turns what has the keyboard focus; a control that cannot scroll hands it on
      // to its parent (DefaultProc).
      t = focus_ && focus_->TopLevel() == top ? focus_ : top;
    } else {
      // A window holding the mouse keeps it, unless a modal loop has disabled it meanwhile: then
      // the mouse goes where it points, so that the modal window gets its clicks.
      t = TakesInput(capture_) ? capture_ : HitTest(top, e.pos);
    }
    return TakesInput(t) ? t : nullptr;
  };
  Window* target = targetNow();
  if (!target) return false;
  if (e.kind == HostMouseEvent::Kind::Press && top != active_) {
    // A press activates its window first; that may move the capture or change the tree.
    Activate(top, true);
    if (std::find(topLevels_.begin(), topLevels_.end(), top) == topLevels_.end()) return false;
    target = targetNow();
    if (!target) return false;
  }

  m = q.message;
  m.window = target;
  m.pt = e.pos - target->ClientOriginOnSurface();
  switch (e.kind) {
    case HostMouseEvent::Kind::Move:
      m.id = WM_MOUSEMOVE;
      break;
    case HostMouseEvent::Kind::Wheel:
      m.id = e.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
      m.code = e.wheelNotches * kWheelDelta;
      break;
    case HostMouseEvent::Kind::Press: {
      m.id = DownMessage(e.button);
      // The desktop may change its double-click settings at any time: asked at each press.
      const DoubleClickSettings dbl = host_->DoubleClick();
      const bool sameSpot = std::abs(e.pos.x - lastClickPos_.x) <= dbl.distance &&
                            std::abs(e.pos.y - lastClickPos_.y) <= dbl.distance;
      const bool isDouble = target == lastClickWindow_ && lastClickButton_ == m.id && sameSpot &&
                            e.timeMs - lastClickTime_ <= dbl.timeMs;
      if (isDouble && (target->style_ & WS_DBLCLKS)) {
        m.id += 2;                   // WM_xBUTTONDBLCLK
        lastClickWindow_ = nullptr;  // a third press starts a new pair
      } else {
        lastClickWindow_ = target;
        lastClickButton_ = m.id;
        lastClickTime_ = e.timeMs;
        lastClickPos_ = e.pos;
      }
      break;
    }
    case HostMouseEvent::Kind::Release:
      m.id = DownMessage(e.button) + 1;
      break;
  }
  return true;
}

bool WindowSystem::ResolveKey(const Queued& q, Message& m) {
  Window* top = q.message.window;
  const HostKeyEvent& e = q.key;
  Window* target = focus_ && focus_->TopLevel() == top ? focus_ : top;
  // A window under a message box cannot be closed by Alt+F4.
  if (!TakesInput(target)) return false;
  m = Message{};
  m.window = target;
  const bool alt = (e.modifiers & kModAlt) != 0;
  const bool sys = alt || e.vk == VK_F10 || (e.vk == VK_MENU);
  m.id = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  m.key = e.vk;
  m.ch = e.down ? e.ch : 0;
  m.modifiers = e.modifiers;
  m.repeat = e.repeat;
  return true;
}

bool WindowSystem::ResolveClose(const Queued& q, Message& m) {
  // The desktop's close box reaches its window also while a message box disables it: the desktop
  // offers it whatever the window's state, and a program's main window closed so ends the
  // program, its boxes with it, where ignoring it would leave the user no way out but to kill.
  if (!q.message.window) return false;
  m = Message{};
  m.id = WM_SYSCOMMAND;
  m.window = q.message.window;
  m.code = SC_CLOSE;
  return true;
}

}  // namespace sys
