#pragma once
// The standard push button: a caption on the classic raised face, pushed while the mouse holds it
// over it or the Space key is down, clicked when either lets go over it; the default button
// carries a black frame, and the focused one the dotted focus rectangle. A click is sent to the
// parent as WM_COMMAND with BN_CLICKED and `other` = the button. An owner-drawn button leaves its
// look to its owner, who is told the state the button is in.
#include <functional>
#include <memory>
#include <string>

#include "ControlFont.h"
#include "PressTracker.h"
#include "StandardControl.h"

namespace sys {

constexpr int BN_CLICKED = 0;

// The state of an owner-drawn button as the system sees it.
struct ButtonDrawState {
  bool pushed = false;   // held down by the mouse over it or by the Space key
  bool focused = false;  // holds the keyboard focus
  bool enabled = true;
};
// Paints the whole client area of an owner-drawn button.
using ButtonOwnerDraw = std::function<void(Painter& p, const ButtonDrawState& state)>;

class PushButton : public StandardControl {
 public:
  explicit PushButton(HWND window);
  PushButton(const PushButton&) = delete;
  PushButton& operator=(const PushButton&) = delete;

  HWND Handle() const { return window_; }

  const std::string& Caption() const { return window_->Text(); }
  void SetCaption(std::string caption);
  // The default button of its window: the one Enter clicks.
  bool IsDefault() const { return isDefault_; }
  void SetDefault(bool isDefault);
  // Drawn pushed in: held by the mouse over it, or by the Space key.
  bool IsPushed() const { return press_.Pushed() || spaceHeld_; }
  void SetFont(std::shared_ptr<const Font> font);
  // Hands the button's painting to `draw`; null gives it back to the button.
  void SetOwnerDraw(ButtonOwnerDraw draw);
  // Clicks the button as the user would, without the pushed look.
  void Click();
  // The caption's font: the one given, else the system's; null when no face can be had, and the
  // button is drawn without its caption.
  const Font* CaptionFont() const;

  // The window procedure's body.
  void HandleMessage(Message& m);

 private:
  void Paint(Painter& p);
  void OnButtonDown();
  void OnKeyDown(const Message& m);
  void OnKeyUp(const Message& m);
  void SetSpaceHeld(bool held);
  void Invalidate();
  void Notify();

  HWND window_;
  ControlFont font_;
  bool isDefault_ = false;
  bool focused_ = false;
  bool spaceHeld_ = false;
  bool destroyed_ = false;  // set by WM_DESTROY, which a click may cause
  ButtonOwnerDraw ownerDraw_;
  PressTracker press_;
};

// Creates a push button child window; fills in the procedure and the style.
HWND CreatePushButton(const CreateParams& p);
// The typed interface of a push button window, or null for another kind of window.
inline PushButton* PushButtonOf(HWND w) {
  return ControlOf<PushButton>(w);
}

}  // namespace sys
