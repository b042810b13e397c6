// A windowed control's native window: made on first need, in its place in the stacking order, and
// let go of with its children's.
#include "Controls.h"

#include <algorithm>

#include "ControlAccessible.h"
#include "WindowSystem.h"

TWinControl* TWinControl::FromHandle(sys::HWND w) {
  return w ? static_cast<TWinControl*>(w->UserData()) : nullptr;
}

sys::access::Accessible* TWinControl::OwnObjectOf(sys::Window* w) {
  TWinControl* c = FromHandle(w);
  return c ? c->OwnAccessible() : nullptr;
}

void TWinControl::CreateParams(sys::CreateParams& p) {
  p.parent = parent_ ? parent_->Handle() : nullptr;
  p.rect = BoundsRect();
  p.text = Caption();
  p.style = sys::WS_DBLCLKS | (tabStop_ ? unsigned{sys::WS_TABSTOP} : 0u);
}

sys::HWND TWinControl::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateWindowEx(p);
}

sys::HWND TWinControl::Handle() {
  if (handle_) return handle_;
  if (parent_) parent_->Handle();
  if (handle_) return handle_;  // the parent's creation made ours
  sys::CreateParams p;
  CreateParams(p);
  p.userData = this;
  sys::HWND w = CreateWindowHandle(p);
  defaultProc_ = w->Proc();
  w->SetUserData(this);
  // A standard control's class gives its window an object; any other window shows the control's,
  // made when first asked for.
  if (!sys::access::AccessibleOf(w)) sys::access::SetAccessibleSource(w, &OwnObjectOf);
  // An error escaping a handler is reported here, by the form, so that the window system's own
  // procedures (a list box in the middle of a click) go on undisturbed. A control on no form
  // leaves it to the loop that dispatched the message.
  w->SetProc([this](sys::Message& m) {
    try {
      WndProc(m);
    } catch (const std::exception& e) {
      if (FormServices* form = Form(); !form || !form->ReportError(e)) throw;
    }
  });
  handle_ = w;
  PlaceInStack();
  if (parent_ && Visible()) sys::ShowWindow(w, sys::SW_SHOWNA);
  if (!Enabled()) sys::EnableWindow(w, false);
  HandleCreated();
  CreateChildHandles();
  // The native window decides the client area (less borders and frames): align to it.
  AlignControls();
  return handle_;
}

void TWinControl::PlaceInStack() {
  if (!parent_ || !parent_->handle_) return;
  // While the parent makes its children's windows in order, the later siblings have none yet
  // and a new window on top is where it belongs: no search (a form of thousands stays linear).
  if (parent_->makingChild_) {
    if (parent_->makingChild_ == this && !parent_->madeOutOfOrder_) return;
    if (parent_->makingChild_ != this) parent_->madeOutOfOrder_ = true;
  }
  const auto& siblings = parent_->controls_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  for (++it; it != siblings.end(); ++it) {
    auto* later = dynamic_cast<TWinControl*>(*it);
    if (!later || !later->handle_) continue;
    // A new window starts on top; it goes just above the one below that sibling.
    const auto& natives = parent_->handle_->Children();
    auto at = std::find(natives.begin(), natives.end(), later->handle_);
    if (at == natives.end()) return;
    sys::HWND below = at == natives.begin() ? nullptr : *(at - 1);
    if (below != handle_) sys::WindowSystem::Get().PlaceAbove(handle_, below);
    return;
  }
}

void TWinControl::CreateChildHandles() {
  // Each new child window goes on top of those made before it, so later ones lie above.
  madeOutOfOrder_ = false;
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      makingChild_ = w;
      w->Handle();
    }
  }
  makingChild_ = nullptr;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  HandleDestroying();
  // Children first, each keeping what its window held and letting go of it, at every depth.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  sys::HWND w = handle_;
  handle_ = nullptr;
  w->SetUserData(nullptr);
  w->SetProc(defaultProc_);
  sys::DestroyWindow(w);
}

void TWinControl::UpdateNativeBounds() {
  if (handle_ && parent_) sys::MoveWindow(handle_, left_, top_, width_, height_);
}
