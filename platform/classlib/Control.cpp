// TControl: its place in its parent, its geometry, visibility, caption, font and colour.
#include "Controls.h"

#include <utility>

#include "AccessibleStateWatch.h"
#include "ControlAccessible.h"
#include "ControlsInternal.h"
#include "Scaling.h"
#include "WindowSystem.h"

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      clickPress_({.capture =
                       [this](bool hold) {
                         // The style is read at each press, not here, so a derived constructor may
                         // still change it.
                         if (controlStyle_ & csCaptureMouse) SetMouseCapture(hold);
                       },
                   .setRepeat = {},
                   .pushedChanged = {},
                   .click =
                       [this] {
                         if (controlStyle_ & csClickEvents) Click();
                       }}) {
  font_.OnChange = [this] {
    // A font change from outside ends the following of the parent's font; one made under
    // inFontSync_ leaves parentFont_ as it is.
    if (!inFontSync_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // First, while the parent link and the fields still stand: the object refers to this control and
  // tells the listener as it goes.
  accessible_.reset();
  ForgetCaptureControl(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
  if (parent) parent->InsertControl(this);
}

FormServices* TControl::Form() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // The walk starts at the control itself, so a form without a parent finds itself. A top that is
  // no form gives null.
  return dynamic_cast<FormServices*>(const_cast<TControl*>(c));
}

FormServices* FormOfOwner(const TComponent* c) {
  // The nearest control among the owners decides, even when it is on no form; owners further up
  // are not tried.
  for (const TComponent* o = c->Owner(); o; o = o->Owner())
    if (auto* control = dynamic_cast<const TControl*>(o)) return control->Form();
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Held within the coordinate range, so that no edge computed from them overflows.
  left = sys::ClampCoord(left);
  top = sys::ClampCoord(top);
  width = sys::ClampExtent(width);
  height = sys::ClampExtent(height);
  // Compared after clamping, so a request beyond the range that ends at the present bounds changes
  // nothing.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Called on both sides of the change because it works from the current bounds: first the area
  // left behind, then the one now covered.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  BoundsChanged();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
}

void TControl::RequestAlign() {
  // A parent with aligning_ set is already laying out its children; without the test, bounds set
  // during that pass would start another inside it.
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->AlignControls();
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestAlign();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  // A windowed control's window tells of what its showing changes.
  sys::access::StateWatch watch(
      sys::access::Listener() && !dynamic_cast<TWinControl*>(this) ? AccessibleObject() : nullptr,
      sys::access::kShowing | sys::access::kVisible);
  // InvalidateArea ignores a hidden control, so the old area must be requested before the flag
  // falls, and the new one only after it rises.
  if (!v) Invalidate();
  visible_ = v;
  VisibleChanged();
  if (v) Invalidate();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
  watch.Report();
}

void TControl::VisibleChanged() {}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  // The new caption is in place before TextChanged runs, so an override reads it from Caption()
  // and gets the old one as its argument.
  const std::string before = std::exchange(caption_, text);
  TextChanged(before);
  if (sys::access::Events* events = sys::access::Listener())
    events->NameChanged(*AccessibleObject());
}

void TControl::SetParentFont(bool v) {
  if (v == parentFont_) return;
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // Without a parent the flag simply stays set and the font is left alone.
  if (!parentFont_ || !parent_) return;
  // Assigning can fire the font's OnChange, which would otherwise clear parentFont_ and cut the
  // control off from its parent after the first copy.
  inFontSync_ = true;
  font_.Assign(parent_->font_);
  inFontSync_ = false;
}

void TControl::FontChanged() {
  Invalidate();
}

void TControl::SetColor(TColor c) {
  // Setting even the same colour makes it the control's own, though nothing needs repainting.
  if (c == color_) {
    parentColor_ = false;
    return;
  }
  color_ = c;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  parentColor_ = v;
  if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  color_ = parent_->color_;
  ColorChanged();
}

void TControl::Invalidate() {
  InvalidateArea({0, 0, width_, height_});
}

void TControl::InvalidateArea(const sys::Rect& r) {
  if (!parent_ || !parent_->HandleAllocated() || width_ <= 0 || height_ <= 0) return;
  if (!visible_) return;
  const sys::Rect bounds = BoundsRect();
  // From the control's coordinates to the parent's, clipped to the control. With the control at
  // 10, 20, an area from 0, 0 to 30, 10 becomes 10, 20 to 40, 30.
  const sys::Rect area = r.Offset(bounds.TopLeft()).Intersect(bounds);
  if (!area.IsEmpty()) sys::InvalidateRect(parent_->Handle(), &area);
}

sys::access::Accessible* TControl::AccessibleObject() {
  return OwnAccessible();
}

std::unique_ptr<ControlAccessible> TControl::MakeAccessible() {
  return std::make_unique<ControlAccessible>(*this, sys::access::Role::Unknown);
}

ControlAccessible* TControl::OwnAccessible() {
  // Made here and not in the constructor, where the virtual call would not reach a derived class's
  // MakeAccessible. The control owns it, and later calls return the same object.
  if (!accessible_) accessible_ = MakeAccessible();
  return accessible_.get();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMove(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton, TShiftState, int, int) {}

bool TControl::DialogChar(char32_t, TShiftState) {
  return false;
}
bool TControl::DialogKey(int, TShiftState) {
  return false;
}

void TControl::Paint(TCanvas&) {}

void TControl::Loaded() {
  TComponent::Loaded();
}

void TControl::ChangeScale(int m, int d) {
  const ScaledBounds b = ScaleBounds(left_, top_, width_, height_, m, d);
  SetBounds(b.left, b.top, b.width, b.height);
  // A font copied from the parent is not scaled here. An own font is: size 8 with m 3 and d 2
  // becomes 12.
  if (!parentFont_) {
    inFontSync_ = true;
    font_.SetSize(ScaleValue(font_.Size(), m, d));
    inFontSync_ = false;
  }
}
