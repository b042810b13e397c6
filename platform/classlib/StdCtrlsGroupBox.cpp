/*
 * Wraps a native group box in a component that can hold other controls. Font, colour and caption
 * are kept by the component and pushed to the native box when they change; font and colours are
 * pushed once more when its window is made.
 */
#include "StdCtrlsGroupBox.h"

#include "ControlAccessible.h"
#include "GroupBox.h"
#include "TypInfo.h"

const ClassInfo& TGroupBox::StaticInfo() {
  static const ClassInfo info("TGroupBox", &TWinControl::StaticInfo(), &MakeComponent<TGroupBox>,
                              {});
  return info;
}

const ClassInfo* TGroupBox::Info() const {
  return &StaticInfo();
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  controlStyle_ |= csAcceptsControls;
  width_ = 185;
  height_ = 105;
  SetParentColor(true);
  erasesBackground_ = false;
}

TGroupBox::~TGroupBox() {
  DestroyHandle();
}

sys::HWND TGroupBox::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateGroupBox(p);
}

void TGroupBox::UpdateNative() {
  // Font and colours can change before there is a window; HandleCreated calls this again, so
  // nothing set early is lost.
  if (!HandleAllocated()) return;
  sys::GroupBox* box = sys::GroupBoxOf(Handle());
  box->SetFont(FontRef().SharedHandle());
  box->SetColors(ToControlColor(Color()), ToControlColor(FontRef().Color()));
}

void TGroupBox::HandleCreated() {
  UpdateNative();
}

void TGroupBox::FontChanged() {
  TWinControl::FontChanged();
  UpdateNative();
}

void TGroupBox::ColorChanged() {
  TWinControl::ColorChanged();
  UpdateNative();
}

void TGroupBox::TextChanged(const std::string&) {
  if (HandleAllocated()) sys::GroupBoxOf(Handle())->SetCaption(Caption());
}

std::unique_ptr<ControlAccessible> TGroupBox::MakeAccessible() {
  return std::make_unique<ControlAccessible>(*this, sys::access::Role::Panel);
}
