#pragma once
// TCheckBox (unit StdCtrls): the standard check box of two states. A click or the Space key
// toggles it and fires OnClick; setting Checked from code fires nothing.
#include "Controls.h"
#include "TextAlignment.h"

namespace sys {
class CheckBox;
}

enum TCheckBoxState { cbUnchecked, cbChecked };

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  ~TCheckBox() override;
  const char* ClassName() const override { return "TCheckBox"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  bool Checked() const;
  void SetChecked(bool checked);
  TCheckBoxState State() const { return Checked() ? cbChecked : cbUnchecked; }
  void SetState(TCheckBoxState state) { SetChecked(state == cbChecked); }
  // taRightJustify (the default): the box at the left, the caption at its right.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

  // Its caption's accelerator focuses the box and toggles it.
  bool DialogChar(char32_t ch, TShiftState shift) override;

 protected:
  sys::HWND CreateWindowHandle(const sys::CreateParams& p) override;
  void HandleCreated() override;
  void HandleDestroying() override;
  void FontChanged() override;
  void ColorChanged() override;
  void TextChanged(const std::string& before) override;
  void Command(sys::Message& m) override;

 private:
  sys::CheckBox* Native() const;
  bool checked_ = false;  // the state while there is no native box
  TAlignment alignment_ = taRightJustify;
};
