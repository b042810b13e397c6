#pragma once
// The standard check box of two states: the classic box with its caption beside it. A click over
// it, or the Space key let go while it has the focus, turns it from unchecked to checked or back
// and then tells the parent: WM_COMMAND with BN_CLICKED (the push button's code) and `other` =
// the box. Held by the mouse over it, or by Space, the box is drawn pushed; the focused one
// carries the dotted rectangle around its caption. To an assistive technology it is a check box,
// checkable and checked as it is, with the action "toggle": the click.
#include "ButtonBase.h"
#include "ControlColor.h"

namespace sys {

// The space between the box and its caption.
constexpr int kCheckBoxTextGap = 4;

class CheckBox : public ButtonBase {
 public:
  explicit CheckBox(HWND window) : ButtonBase(window) {}

  bool IsChecked() const { return checked_; }
  // Sets the state without telling the parent.
  void SetCheck(bool checked);
  // The box at the right and the caption at its left, instead of the other way round.
  bool TextOnLeft() const { return textOnLeft_; }
  void SetTextOnLeft(bool left);
  void SetColors(ControlColor background, ControlColor text);

  // Where the parts go, in client coordinates.
  Rect BoxRect() const;
  Rect TextRect() const;
  // The dotted rectangle's place: around the caption as drawn; empty without a caption.
  Rect FocusRect() const;

  access::Role AccessibleRole() const override { return access::Role::CheckBox; }
  std::uint32_t AccessibleStates() const override;
  std::string AccessibleActionName(int index) const override;

 private:
  void Paint(Painter& p) override;
  // Toggles the box, then tells the parent.
  void OnClick() override;
  unsigned DialogCodes() const override { return DLGC_BUTTON; }

  ControlColor background_ = ControlColor::System(COLOR_BTNFACE);
  ControlColor text_ = ControlColor::System(COLOR_BTNTEXT);
  bool checked_ = false;
  bool textOnLeft_ = false;
};

// Creates a check box child window; fills in the procedure and the style.
HWND CreateCheckBox(const CreateParams& p);
// The typed interface of a check box window, or null for another kind of window.
inline CheckBox* CheckBoxOf(HWND w) {
  return ControlOf<CheckBox>(w);
}

}  // namespace sys
