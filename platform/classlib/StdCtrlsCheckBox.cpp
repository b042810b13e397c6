/*
 * Wraps a native check box, which owns the checked state while its window exists; checked_ holds
 * it before and after. HandleCreated applies the stored state, side, font and colours to a new
 * box, the setters and change notifications pass later values on, and the box's clicks come back
 * through Command.
 */
#include "StdCtrlsCheckBox.h"

#include "CaseFold.h"
#include "CheckBox.h"
#include "TextPrefix.h"
#include "TypInfo.h"

namespace {

const EnumNames<TCheckBoxState> kStateNames = {{"cbUnchecked", cbUnchecked},
                                               {"cbChecked", cbChecked}};
// The box stands at one side; a centred caption has no side to leave it.
const EnumNames<TAlignment> kAlignmentNames = {{"taLeftJustify", taLeftJustify},
                                               {"taRightJustify", taRightJustify}};

}  // namespace

const ClassInfo& TCheckBox::StaticInfo() {
  static const ClassInfo info("TCheckBox", &TWinControl::StaticInfo(), &MakeComponent<TCheckBox>,
                              {
                                  BoolProp("Checked", &TCheckBox::SetChecked),
                                  EnumProp("State", &TCheckBox::SetState, kStateNames),
                                  EnumProp("Alignment", &TCheckBox::SetAlignment, kAlignmentNames),
                              });
  return info;
}

const ClassInfo* TCheckBox::Info() const {
  return &StaticInfo();
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  // The native box tracks the mouse and reports its clicks itself.
  controlStyle_ = 0;
  width_ = 97;
  height_ = 17;
  SetTabStop(true);
  erasesBackground_ = false;
}

TCheckBox::~TCheckBox() {
  // Destroyed here so that HandleDestroying still reaches this class's override.
  DestroyHandle();
}

sys::CheckBox* TCheckBox::Native() const {
  // Handle is not const, hence the cast; the HandleAllocated test keeps it from being called when
  // there is no window.
  return HandleAllocated() ? sys::CheckBoxOf(const_cast<TCheckBox*>(this)->Handle()) : nullptr;
}

sys::HWND TCheckBox::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateCheckBox(p);
}

void TCheckBox::HandleCreated() {
  sys::CheckBox* box = Native();
  box->SetCheck(checked_);
  // The alignment names the side of the text: with taLeftJustify the caption stands left and the
  // box right.
  box->SetTextOnLeft(alignment_ == taLeftJustify);
  box->SetFont(FontRef().SharedHandle());
  box->SetColors(ToControlColor(Color()), ToControlColor(FontRef().Color()));
}

void TCheckBox::HandleDestroying() {
  // A click by the user changes the native box and not checked_, so the state is read back before
  // the window goes; otherwise a recreated box would show an old value.
  if (sys::CheckBox* box = Native()) checked_ = box->IsChecked();
}

bool TCheckBox::Checked() const {
  if (sys::CheckBox* box = Native()) return box->IsChecked();
  return checked_;
}

void TCheckBox::SetChecked(bool checked) {
  // Stored even when the box exists, although Checked then reads the box.
  checked_ = checked;
  if (sys::CheckBox* box = Native()) box->SetCheck(checked);
}

void TCheckBox::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  if (sys::CheckBox* box = Native()) box->SetTextOnLeft(a == taLeftJustify);
}

void TCheckBox::FontChanged() {
  TWinControl::FontChanged();
  if (sys::CheckBox* box = Native()) {
    box->SetFont(FontRef().SharedHandle());
    box->SetColors(ToControlColor(Color()), ToControlColor(FontRef().Color()));
  }
}

void TCheckBox::ColorChanged() {
  TWinControl::ColorChanged();
  if (sys::CheckBox* box = Native())
    box->SetColors(ToControlColor(Color()), ToControlColor(FontRef().Color()));
}

void TCheckBox::TextChanged(const std::string&) {
  if (sys::CheckBox* box = Native()) box->SetCaption(Caption());
}

void TCheckBox::Command(sys::Message& m) {
  if (m.code == sys::BN_CLICKED) Click();
}

bool TCheckBox::DialogChar(char32_t ch, TShiftState) {
  const char32_t accel = sys::AcceleratorChar(Caption());
  // Folding both characters makes the match ignore case, and zero means that the caption marks
  // none.
  if (!accel || sys::FoldCase(accel) != sys::FoldCase(ch) || !CanFocus()) return false;
  SetFocus();
  // A focus change can run other code, so the box is clicked only if the focus really arrived, and
  // Native is asked afresh. The character counts as handled either way.
  if (Focused())
    if (sys::CheckBox* box = Native()) box->Click();
  return true;
}
