#pragma once
// The standard check box of two states: the classic box with its caption beside it. A click over
// it, or the Space key let go while it has the focus, turns it from unchecked to checked or back
// and then tells the parent: WM_COMMAND with BN_CLICKED (the push button's code) and `other` =
// the box. Held by the mouse over it, or by Space, the box is drawn pushed; the focused one
// carries the dotted rectangle around its caption.
#include <memory>
#include <string>

#include "ControlColor.h"
#include "ControlFont.h"
#include "PressTracker.h"
#include "PushButton.h"
#include "StandardControl.h"

namespace sys {

// The space between the box and its caption.
constexpr int kCheckBoxTextGap = 4;

class CheckBox : public StandardControl {
 public:
  explicit CheckBox(HWND window);
  CheckBox(const CheckBox&) = delete;
  CheckBox& operator=(const CheckBox&) = delete;

  HWND Handle() const { return window_; }

  const std::string& Caption() const { return window_->Text(); }
  void SetCaption(std::string caption);
  bool IsChecked() const { return checked_; }
  // Sets the state without telling the parent.
  void SetCheck(bool checked);
  // Drawn pushed: held by the mouse over it, or by the Space key.
  bool IsPushed() const { return press_.Pushed() || spaceHeld_; }
  // The box at the right and the caption at its left, instead of the other way round.
  bool TextOnLeft() const { return textOnLeft_; }
  void SetTextOnLeft(bool left);
  void SetFont(std::shared_ptr<const Font> font);
  void SetColors(ControlColor background, ControlColor text);
  // Toggles the box and tells the parent, as the user's click does, without the pushed look.
  void Click();

  // Where the parts go, in client coordinates.
  Rect BoxRect() const;
  Rect TextRect() const;
  // The dotted rectangle's place: around the caption as drawn; empty without a caption.
  Rect FocusRect() const;
  // The caption's font: the one given, else the system's; null when no face can be had, and the
  // box is drawn without its caption.
  const Font* CaptionFont() const;

  // The window procedure's body.
  void HandleMessage(Message& m);

 private:
  void Paint(Painter& p);
  void OnButtonDown();
  void OnKeyDown(const Message& m);
  void OnKeyUp(const Message& m);
  void SetSpaceHeld(bool held);
  void Toggle();
  void Invalidate();

  HWND window_;
  ControlFont font_;
  ControlColor background_ = ControlColor::System(COLOR_BTNFACE);
  ControlColor text_ = ControlColor::System(COLOR_BTNTEXT);
  bool checked_ = false;
  bool textOnLeft_ = false;
  bool focused_ = false;
  bool spaceHeld_ = false;
  bool destroyed_ = false;  // set by WM_DESTROY, which a notification may cause
  PressTracker press_;
};

// Creates a check box child window; fills in the procedure and the style.
HWND CreateCheckBox(const CreateParams& p);
// The typed interface of a check box window, or null for another kind of window.
inline CheckBox* CheckBoxOf(HWND w) {
  return ControlOf<CheckBox>(w);
}

}  // namespace sys
