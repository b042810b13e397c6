// Keyboard focus, activation of top-level windows and mouse capture.
#include <algorithm>

#include "Accessible.h"
#include "WindowSystem.h"

namespace sys {

Window* WindowSystem::SetFocusTo(Window* w) {
  Window* old = focus_;
  if (w == old) return old;
  if (w && (!w->IsShowing() || !w->IsEnabledDeep())) return old;
  if (w && w->TopLevel() != active_) {
    // Focusing a window of an inactive top-level activates it first.
    Activate(w->TopLevel(), true);
    if (focus_ == w) return old;
    old = focus_;
  }
  focus_ = w;
  if (w) w->TopLevel()->lastFocus_ = w;
  if (old) KillFocus(old, w);
  if (w && focus_ == w) {
    Message s;
    s.id = WM_SETFOCUS;
    s.other = old;
    Send(w, s);
    // Told once the window has taken the focus and shows it: a button it made the default one.
    if (access::Events* events = access::Listener(); events && focus_ == w)
      if (access::Accessible* object = access::AccessibleOf(w)) events->FocusChanged(*object);
  }
  return old;
}

void WindowSystem::Activate(Window* top, bool active) {
  if (active) {
    if (active_ == top) return;
    if (active_) Activate(active_, false);
    active_ = top;
    top->active_ = true;
    // Before the window hears of it, so that the focus it then takes follows its activation.
    if (access::Events* events = access::Listener())
      if (access::Accessible* object = access::AccessibleOf(top))
        events->WindowActivated(*object, true);
    Message m;
    m.id = WM_ACTIVATE;
    m.code = WA_ACTIVE;
    Send(top, m);
  } else {
    if (active_ != top) return;
    // Remember where the focus was, so that reactivation gives it back.
    if (focus_ && focus_->TopLevel() == top) top->lastFocus_ = focus_;
    Message m;
    m.id = WM_ACTIVATE;
    m.code = WA_INACTIVE;
    Send(top, m);
    // Each handler may destroy the window, which drops every reference to it.
    if (!IsLiveTopLevel(top)) return;
    if (focus_ && focus_->TopLevel() == top) {
      Window* old = focus_;
      focus_ = nullptr;
      KillFocus(old, nullptr);
      if (!IsLiveTopLevel(top)) return;
    }
    // A press held anywhere inside the window ends with the activation, as when another program
    // comes to the front; controls drawn on a parent that holds the mouse for them end theirs
    // through the parent.
    if (capture_ && capture_->TopLevel() == top) {
      ReleaseCaptureNow();
      if (!IsLiveTopLevel(top)) return;
    }
    top->active_ = false;
    if (active_ == top) active_ = nullptr;
    if (access::Events* events = access::Listener())
      if (access::Accessible* object = access::AccessibleOf(top))
        events->WindowActivated(*object, false);
  }
}

void WindowSystem::KillFocus(Window* old, Window* next) {
  const bool heldMouse = capture_ == old;
  const std::uint64_t captureStamp = captureChanges_;
  Message k;
  k.id = WM_KILLFOCUS;
  k.other = next;
  Send(old, k);
  // A window that loses the focus while it holds the mouse loses the mouse after it, and so ends
  // its press; unless the mouse moved meanwhile: let go, taken, or gone with the window.
  if (heldMouse && captureChanges_ == captureStamp) ReleaseCaptureNow();
}

bool WindowSystem::IsLiveTopLevel(const Window* top) const {
  return std::find(topLevels_.begin(), topLevels_.end(), top) != topLevels_.end();
}

Window* WindowSystem::SetCaptureTo(Window* w) {
  Window* old = capture_;
  if (old == w) return old;
  capture_ = w;
  ++captureChanges_;
  if (old) {
    Message m;
    m.id = WM_CAPTURECHANGED;
    m.other = w;
    Send(old, m);
  }
  return old;
}

void WindowSystem::ReleaseCaptureNow() {
  SetCaptureTo(nullptr);
}

}  // namespace sys
