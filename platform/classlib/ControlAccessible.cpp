/*
 * Answers an assistive technology's questions from the control's present state, of which it keeps
 * no copy. States and bounds come from the control's own native window when ControlWindow finds
 * one, and otherwise from its fields and its parent's window. The actions build on those answers:
 * CanActNow tests the states before the focus is moved.
 */
#include "ControlAccessible.h"

#include "AccessibleCaption.h"
#include "AccessibleWindowFacts.h"
#include "Controls.h"

ControlAccessible::~ControlAccessible() {
  if (sys::access::Events* events = sys::access::Listener()) events->Gone(*this);
}

sys::Window* ControlAccessible::ControlWindow() const {
  auto* w = dynamic_cast<TWinControl*>(&control_);
  // A windowed control whose window is not made yet gives null too, and is then described like a
  // graphic one.
  return w && w->HandleAllocated() ? w->Handle() : nullptr;
}

std::string ControlAccessible::AccessibleName() const {
  return sys::AccessibleNameOf(control_.Caption());
}

std::uint32_t ControlAccessible::AccessibleStates() const {
  if (const sys::Window* w = ControlWindow()) return sys::access::WindowStates(*w);
  // Drawn on its parent: as the parent's window is, and as the control itself is.
  TWinControl* parent = control_.Parent();
  const sys::Window* within = parent && parent->HandleAllocated() ? parent->Handle() : nullptr;
  std::uint32_t s = 0;
  // Without a parent window the control's own flag decides, but kShowing below needs that window.
  // An enabled, visible control there is thus not showing, and CanActNow refuses it.
  if (control_.Enabled() && (!within || within->IsEnabledDeep())) s |= sys::access::kEnabled;
  if (control_.Visible()) s |= sys::access::kVisible;
  if (control_.Visible() && within && within->IsShowing()) s |= sys::access::kShowing;
  return s;
}

sys::Rect ControlAccessible::AccessibleBounds(sys::Window*& window) const {
  if (const sys::Window* w = ControlWindow()) return sys::access::WindowBounds(*w, window);
  TWinControl* parent = control_.Parent();
  if (parent && parent->HandleAllocated())
    return sys::access::InTopLevelClient(*parent->Handle(), control_.BoundsRect(), window);
  // With no window to relate to, the bounds stay in the parent's coordinates.
  window = nullptr;
  return control_.BoundsRect();
}

sys::access::Accessible* ControlAccessible::AccessibleParent() const {
  TWinControl* parent = control_.Parent();
  return parent ? parent->AccessibleObject() : nullptr;
}

int ControlAccessible::AccessibleChildCount() const {
  auto* w = dynamic_cast<const TWinControl*>(&control_);
  return w ? static_cast<int>(w->Controls().size()) : 0;
}

sys::access::Accessible* ControlAccessible::AccessibleChild(int index) const {
  auto* w = dynamic_cast<const TWinControl*>(&control_);
  if (!w || index < 0 || index >= static_cast<int>(w->Controls().size())) return nullptr;
  return sys::access::HandOut(w->Controls()[index]->AccessibleObject(), index);
}

bool ControlAccessible::GrabAccessibleFocus() {
  auto* windowed = dynamic_cast<TWinControl*>(&control_);
  if (!windowed || !CanActNow() || !(AccessibleStates() & sys::access::kFocusable) ||
      !windowed->CanFocus())
    return false;
  windowed->SetFocus();
  return true;
}

bool ControlAccessible::CanActNow() const {
  // Both bits must be set; a plain non-zero test would accept either one.
  return (AccessibleStates() & (sys::access::kEnabled | sys::access::kShowing)) ==
         (sys::access::kEnabled | sys::access::kShowing);
}

bool ControlAccessible::ClickWithMouse() {
  sys::Message m;
  // In the control's own coordinates: a size of 75 by 25 gives 37, 12.
  m.pt = {control_.Width() / 2, control_.Height() / 2};
  m.id = sys::WM_LBUTTONDOWN;
  m.keyState = sys::MK_LBUTTON;
  // On false the control is destroyed and this object with it, so no member may be touched and no
  // release is sent.
  if (!control_.HandleMouseMessage(m)) return false;
  m.id = sys::WM_LBUTTONUP;
  m.keyState = 0;
  return control_.HandleMouseMessage(m);
}
