#pragma once
// What the push button and the check box have in common: a caption in the control's font, one
// press tracker for the mouse and the Space key, pushed while either holds the button and clicked
// when it lets go over it, the messages both answer alike, and one action for an assistive
// technology, the click. Each button keeps its own state, its painting and what its click does.
#include <memory>
#include <string>

#include "ControlFont.h"
#include "PressTracker.h"
#include "StandardControl.h"
#include "StandardControlAccessible.h"

namespace sys {

constexpr int BN_CLICKED = 0;

class ButtonBase : public StandardControl, public WindowAccessible {
 public:
  ButtonBase(const ButtonBase&) = delete;
  ButtonBase& operator=(const ButtonBase&) = delete;

  HWND Handle() const { return window_; }

  const std::string& Caption() const { return window_->Text(); }
  void SetCaption(std::string caption);
  void SetFont(std::shared_ptr<const Font> font);
  // The caption's font: the one given, else the system's; null when no face can be had, and the
  // button is drawn without its caption.
  const Font* CaptionFont() const { return font_.Get(); }
  // Drawn pushed in: held by the mouse over it, or by the Space key.
  bool IsPushed() const { return press_.Pushed(); }
  // Clicks the button as the user would, without the pushed look.
  void Click();

  // The window procedure's body.
  void HandleMessage(Message& m);

  // One action, the click; its key binding is the caption's accelerator.
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleKeyBinding(int index) const override;
  bool DoAccessibleAction(int index) override;

 protected:
  explicit ButtonBase(HWND window);
  // IsPushed() changed: show it.
  virtual void PushedChanged() { Invalidate(); }

  bool Focused() const { return focused_; }
  void Invalidate();
  // Tells the parent: WM_COMMAND with BN_CLICKED and `other` = the button.
  void NotifyClicked();

 private:
  virtual void Paint(Painter& p) = 0;
  // What a click does; never called once the window is destroyed.
  virtual void OnClick() = 0;
  // The answer to WM_GETDLGCODE.
  virtual unsigned DialogCodes() const = 0;

  void OnButtonDown();

  HWND window_;
  ControlFont font_;
  bool focused_ = false;
  bool destroyed_ = false;  // set by WM_DESTROY, which a click may cause
  PressTracker press_;
};

}  // namespace sys
