#pragma once
// The standard push button: a caption on the classic raised face, pushed while the mouse holds it
// over it or the Space key is down, clicked when either lets go over it; the default button
// carries a black frame, and the focused one the dotted focus rectangle. A click is sent to the
// parent as WM_COMMAND with BN_CLICKED and `other` = the button. An owner-drawn button leaves its
// look to its owner, who is told the state the button is in. To an assistive technology it is a
// push button, the default one marked, pressed while pushed, with the action "click".
#include <functional>

#include "ButtonBase.h"

namespace sys {

// The state of an owner-drawn button as the system sees it.
struct ButtonDrawState {
  bool pushed = false;   // held down by the mouse over it or by the Space key
  bool focused = false;  // holds the keyboard focus
  bool enabled = true;
};
// Paints the whole client area of an owner-drawn button.
using ButtonOwnerDraw = std::function<void(Painter& p, const ButtonDrawState& state)>;

class PushButton : public ButtonBase {
 public:
  explicit PushButton(HWND window) : ButtonBase(window) {}

  // The default button of its window: the one Enter clicks.
  bool IsDefault() const { return isDefault_; }
  void SetDefault(bool isDefault);
  // Hands the button's painting to `draw`; null gives it back to the button.
  void SetOwnerDraw(ButtonOwnerDraw draw);

  access::Role AccessibleRole() const override { return access::Role::PushButton; }
  std::uint32_t AccessibleStates() const override;
  std::string AccessibleActionName(int index) const override;

 protected:
  void PushedChanged() override;

 private:
  void Paint(Painter& p) override;
  void OnClick() override { NotifyClicked(); }
  unsigned DialogCodes() const override;

  bool isDefault_ = false;
  ButtonOwnerDraw ownerDraw_;
};

// Creates a push button child window; fills in the procedure and the style.
HWND CreatePushButton(const CreateParams& p);
// The typed interface of a push button window, or null for another kind of window.
inline PushButton* PushButtonOf(HWND w) {
  return ControlOf<PushButton>(w);
}

}  // namespace sys
