/*
 * Wraps a system push button and brings its ways of being clicked together in Click: the button's
 * own report through Command, Enter or Escape through DialogKey, and the marked character through
 * DialogChar. Properties live in fields, and HandleCreated applies the font and the default frame
 * once there is a window. Later changes of the active flag pass through SetActive, which calls
 * ActiveChanged only on a real change.
 */
#include "StdButton.h"

#include "Keys.h"
#include "PushButton.h"
#include "TextPrefix.h"
#include "TypInfo.h"

const ClassInfo& TButton::StaticInfo() {
  static const ClassInfo info("TButton", &TWinControl::StaticInfo(), &MakeComponent<TButton>,
                              {
                                  BoolProp("Default", &TButton::SetDefault),
                                  BoolProp("Cancel", &TButton::SetCancel),
                                  IntProp("ModalResult", &TButton::SetModalResult, kAnyInt),
                              });
  return info;
}

const ClassInfo* TButton::Info() const {
  return &StaticInfo();
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  // The system button tracks the mouse and reports its clicks itself.
  controlStyle_ = 0;
  width_ = 75;
  height_ = 25;
  SetTabStop(true);
  erasesBackground_ = false;
}

TButton::~TButton() {
  // The window goes while the object is still a TButton; in the base destructor, virtual calls
  // would no longer reach the overrides here.
  DestroyHandle();
}

sys::PushButton* TButton::Native() {
  return HandleAllocated() ? sys::PushButtonOf(Handle()) : nullptr;
}

sys::HWND TButton::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreatePushButton(p);
}

void TButton::HandleCreated() {
  // Set directly, since SetActive would do nothing for an unchanged value and the new system
  // button must be told either way.
  active_ = default_;
  sys::PushButton* b = Native();
  b->SetFont(FontRef().SharedHandle());
  b->SetDefault(active_);
}

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  if (!HandleAllocated()) return;
  // As after a change of focus, with the focus where it is.
  if (FormServices* form = Form())
    form->AnnounceFocusedControl();
  else
    SetActive(default_);
}

void TButton::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ActiveChanged();
}

void TButton::ActiveChanged() {
  if (sys::PushButton* b = Native()) b->SetDefault(active_);
}

void TButton::FocusedControlChanged(TWinControl* focused) {
  if (dynamic_cast<TButton*>(focused))
    SetActive(focused == this);
  else
    SetActive(default_);
}

void TButton::Click() {
  // The result is stored before the base's Click runs, so a result that an OnClick handler stores
  // in the form replaces this one.
  if (FormServices* form = Form()) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

bool TButton::DialogKey(int key, TShiftState shift) {
  // Only the bare key: with Shift, Ctrl or Alt held, Enter and Escape click nothing.
  if (shift != 0) return false;
  // Enter looks at active_, not default_, so a focused button wins over another whose Default is
  // set.
  const bool mine = (key == sys::VK_RETURN && active_) || (key == sys::VK_ESCAPE && cancel_);
  if (!mine || !CanFocus()) return false;
  Click();
  return true;
}

bool TButton::DialogChar(char32_t ch, TShiftState) {
  // The focus stays where it is.
  if (!sys::IsAccel(ch, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

void TButton::Command(sys::Message& m) {
  if (m.code == sys::BN_CLICKED) Click();
}

void TButton::TextChanged(const std::string&) {
  if (sys::PushButton* b = Native()) b->SetCaption(Caption());
  Invalidate();
}

void TButton::FontChanged() {
  TWinControl::FontChanged();
  if (sys::PushButton* b = Native()) b->SetFont(FontRef().SharedHandle());
}
