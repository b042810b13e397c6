/*
 * Builds a spin button from two child speed buttons and routes their events to itself: a click on
 * a half becomes OnUpClick or OnDownClick with the spin button as sender, and a left press may
 * move the focus to the associated control. Construction, loading and SetBounds all end in
 * AdjustSize, which enforces the minimum width and restacks the halves.
 */
#include "Spin.h"

#include "PropertyRanges.h"
#include "TypInfo.h"
#include "WindowSystem.h"

const ClassInfo& TSpinButton::StaticInfo() {
  static const ClassInfo info("TSpinButton", &TWinControl::StaticInfo(),
                              &MakeComponent<TSpinButton>,
                              {
                                  SubProp("UpGlyph", &TSpinButton::UpGlyph),
                                  SubProp("DownGlyph", &TSpinButton::DownGlyph),
                                  IntProp("UpNumGlyphs", &TSpinButton::SetUpNumGlyphs, kAnyInt),
                                  IntProp("DownNumGlyphs", &TSpinButton::SetDownNumGlyphs, kAnyInt),
                                  RefProp("FocusControl", &TSpinButton::SetFocusControl),
                                  EventProp("OnUpClick", &TSpinButton::SetOnUpClick),
                                  EventProp("OnDownClick", &TSpinButton::SetOnDownClick),
                              });
  return info;
}

const ClassInfo* TSpinButton::Info() const {
  return &StaticInfo();
}

TSpinButton::TSpinButton(TComponent* owner) : TWinControl(owner) {
  // The size goes straight into the fields, because SetBounds runs AdjustSize and that needs both
  // halves to exist.
  width_ = 20;
  height_ = 25;
  // The halves are the spin button's own: made by it, not by a form description.
  for (TTimerSpeedButton** half : {&up_, &down_}) {
    *half = Adopt(std::make_unique<TTimerSpeedButton>(this));
    (*half)->SetParent(this);
    (*half)->OnClick = [this](TObject* s) { HalfClick(s); };
    (*half)->OnMouseDown = [this](TObject*, TMouseButton b) {
      if (b == mbLeft) HalfMouseDown();
    };
  }
  AdjustSize();
}

TSpinButton::~TSpinButton() {
  BeginTearDown();
  DestroyComponents();
}

void TSpinButton::Loaded() {
  TWinControl::Loaded();
  AdjustSize();
}

void TSpinButton::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  AdjustSize();
}

void TSpinButton::SetEnabled(bool v) {
  TWinControl::SetEnabled(v);
  up_->SetEnabled(v);
  down_->SetEnabled(v);
}

void TSpinButton::AdjustSize() {
  // The qualified call bypasses this class's own SetBounds, which would enter AdjustSize again. A
  // width of 10 becomes 15.
  if (width_ < kMinWidth) {
    TWinControl::SetBounds(left_, top_, kMinWidth, height_);
  }
  // With a height of 25 the upper half gets 12 rows, 0 to 11, and the lower one starts at row 11
  // with 14 rows, ending at 25.
  const int upHeight = height_ / 2;
  up_->SetBounds(0, 0, width_, upHeight);
  down_->SetBounds(0, upHeight - 1, width_, height_ - upHeight + 1);
}

void TSpinButton::HalfMouseDown() {
  if (focusControl_ && focusControl_->TabStop() && focusControl_->CanFocus() &&
      !focusControl_->Focused())
    focusControl_->SetFocus();
}

void TSpinButton::HalfClick(TObject* half) {
  if (half == up_) {
    if (OnUpClick) OnUpClick(this);
  } else if (OnDownClick) {
    OnDownClick(this);
  }
}
