// Keyboard focus, activation of top-level windows and mouse capture.
#include "WindowSystem.h"

namespace sys {

// Returns the previous focus window; a refused request returns the current one and changes
// nothing.
Window* WindowSystem::SetFocusTo(Window* w) {
  Window* old = focus_;
  if (w == old) return old;
  if (w && (!w->IsShowing() || !w->IsEnabledDeep())) return old;
  if (w && w->TopLevel() != active_) {
    // Focusing a window of an inactive top-level activates it first.
    Activate(w->TopLevel(), true);
    // Handlers run during activation may already have focused w or moved the focus, so old is read
    // again.
    if (focus_ == w) return old;
    old = focus_;
  }
  focus_ = w;
  if (w) w->TopLevel()->lastFocus_ = w;
  if (old) {
    Message k;
    k.id = WM_KILLFOCUS;
    k.other = w;
    Send(old, k);
  }
  // The WM_KILLFOCUS handler may have moved the focus again; w is then not told it has it.
  if (w && focus_ == w) {
    Message s;
    s.id = WM_SETFOCUS;
    s.other = old;
    Send(w, s);
  }
  return old;
}

void WindowSystem::Activate(Window* top, bool active) {
  if (active) {
    if (active_ == top) return;
    // The old window is deactivated while active_ still names it, since the inactive branch
    // ignores any other window.
    if (active_) Activate(active_, false);
    active_ = top;
    top->active_ = true;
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
    // Checked after the send because the WM_ACTIVATE handler may have moved the focus.
    if (focus_ && focus_->TopLevel() == top) {
      Window* old = focus_;
      focus_ = nullptr;
      Message k;
      k.id = WM_KILLFOCUS;
      Send(old, k);
    }
    top->active_ = false;
    active_ = nullptr;
  }
}

Window* WindowSystem::SetCaptureTo(Window* w) {
  Window* old = capture_;
  if (old == w) return old;
  // Set before the send, so the old window's handler already sees the new capture.
  capture_ = w;
  if (old) {
    Message m;
    m.id = WM_CAPTURECHANGED;
    m.other = w;
    Send(old, m);
  }
  return old;
}

void WindowSystem::ReleaseCaptureNow() { SetCaptureTo(nullptr); }

}  // namespace sys
