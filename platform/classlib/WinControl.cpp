// TWinControl: its children, and its geometry, visibility, font and colour passed on to its native
// window and to them.
#include "Controls.h"

#include <algorithm>

#include "ControlAccessible.h"
#include "ControlsInternal.h"
#include "WindowSystem.h"

namespace {

// Whether `w` or a control it lies in is being destroyed.
bool GoingAway(const TControl* w) {
  for (; w; w = w->Parent())
    if (w->IsDestroying()) return true;
  return false;
}

// Removes `c` from `list`, searching from the end: children usually go in the reverse order they
// came, the last made first, so a tear-down costs one step a child.
template <typename T>
void EraseFromEnd(std::vector<T*>& list, const TControl* c) {
  auto it = std::find(list.rbegin(), list.rend(), c);
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children first, while this control still exists for them to leave.
  BeginTearDown();
  DestroyComponents();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  DestroyHandle();
}

void TWinControl::BeginTearDown() {
  if (handle_) sys::BeginDestroyWindow(handle_);
}

sys::Rect TWinControl::ClientRect() const {
  if (handle_) return handle_->ClientRect();
  return TControl::ClientRect();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  left = sys::ClampCoord(left);
  top = sys::ClampCoord(top);
  width = sys::ClampExtent(width);
  height = sys::ClampExtent(height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  UpdateNativeBounds();
  BoundsChanged();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
  if (!handle_) Resized();
}

void TWinControl::Invalidate() {
  if (handle_) sys::InvalidateRect(handle_, nullptr);
}

void TWinControl::VisibleChanged() {
  if (handle_ && parent_) sys::ShowWindow(handle_, Visible() ? sys::SW_SHOWNA : sys::SW_HIDE);
}

void TWinControl::EnabledChanged() {
  if (handle_) sys::EnableWindow(handle_, Enabled());
  Invalidate();
}

void TWinControl::FontChanged() {
  Invalidate();
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  Invalidate();
  for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::InsertControl(TControl* c) {
  TellChildrenChanging();
  c->parent_ = this;
  controls_.push_back(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.push_back(w);
    if (handle_) w->Handle();
  }
  c->ParentFontChanged();
  c->ParentColorChanged();
  c->Invalidate();
  if (c->Align() != alNone) AlignControls();
  ChildLayoutChanged();
  TellChildrenChanged();
}

void TWinControl::RemoveControl(TControl* c) {
  if (!GoingAway(this)) TellChildrenChanging();
  if (CaptureControl() == c) SetCaptureControl(nullptr);
  // A parent on its way out repaints nothing.
  if (!GoingAway(this)) c->Invalidate();
  EraseFromEnd(controls_, c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    // Only windowed children are in the tab order: a graphic one would be searched for in vain.
    EraseFromEnd(tabList_, c);
    if (FormServices* f = Form()) f->ControlRemoved(w);
    w->DestroyHandle();
  }
  c->parent_ = nullptr;
  ChildLayoutChanged();
  if (!GoingAway(this)) TellChildrenChanged();
}

sys::access::Accessible* TWinControl::AccessibleObject() {
  if (handle_)
    if (sys::access::Accessible* object = sys::access::AccessibleOf(handle_)) return object;
  return OwnAccessible();
}

std::unique_ptr<ControlAccessible> TWinControl::MakeAccessible() {
  return std::make_unique<ControlAccessible>(*this, sys::access::Role::Filler);
}

void TWinControl::TellChildrenChanging() {
  if (sys::access::Events* events = sys::access::Listener(); events && handle_)
    events->ChildrenChanging(*AccessibleObject());
}

void TWinControl::TellChildrenChanged() {
  // Only a control in a window tree has an object anyone has seen.
  if (sys::access::Events* events = sys::access::Listener(); events && handle_)
    events->ChildrenChanged(*AccessibleObject());
}

void TWinControl::FocusedControlChanged(TWinControl* focused) {
  for (TControl* c : controls_) c->FocusedControlChanged(focused);
}

void TWinControl::ChangeScale(int m, int d) {
  // Children before their parent.
  for (TControl* c : controls_) c->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
}

void TWinControl::CallDefault(sys::Message& m) {
  if (defaultProc_)
    defaultProc_(m);
  else
    sys::DefWindowProcA(m);
}
