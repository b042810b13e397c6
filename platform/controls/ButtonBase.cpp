#include "ButtonBase.h"

#include "AccessibleCaption.h"
#include "Keys.h"
#include "WindowPressHooks.h"

namespace sys {

ButtonBase::ButtonBase(HWND window)
    : WindowAccessible(window),
      window_(window),
      press_({.capture = WindowCaptureHook(window),
              .setRepeat = {},
              .pushedChanged = [this] { PushedChanged(); },
              .click = [this] { Click(); }}) {}

void ButtonBase::SetCaption(std::string caption) {
  if (caption == window_->Text()) return;
  SetWindowTextA(window_, std::move(caption));
  Invalidate();
}

void ButtonBase::SetFont(std::shared_ptr<const Font> font) {
  if (font_.Set(std::move(font))) Invalidate();
}

void ButtonBase::Click() {
  if (!destroyed_) OnClick();
}

std::string ButtonBase::AccessibleKeyBinding(int index) const {
  return index == 0 && !destroyed_ ? AccessibleKeyBindingOf(Caption()) : std::string();
}

bool ButtonBase::DoAccessibleAction(int index) {
  if (index != 0 || !CanActNow()) return false;
  // Held as through a message of its own: a click that destroys the window leaves the button
  // until it returns.
  const std::shared_ptr<StandardControl> held = window_->SharedControl();
  Click();
  return true;
}

void ButtonBase::Invalidate() {
  if (!destroyed_) InvalidateRect(window_, nullptr);
}

void ButtonBase::NotifyClicked() {
  Window* parent = window_->Parent();
  if (!parent || destroyed_) return;
  Message m;
  m.id = WM_COMMAND;
  m.code = BN_CLICKED;
  m.other = window_;
  WindowSystem::Get().Send(parent, m);
}

void ButtonBase::OnButtonDown() {
  // A press takes the focus first; a button that does not get it ignores the press.
  if (GetFocus() != window_) SetFocus(window_);
  if (destroyed_ || GetFocus() != window_) return;
  press_.Press(true);
}

void ButtonBase::HandleMessage(Message& m) {
  switch (m.id) {
    case WM_PAINT:
      Paint(*m.painter);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a double click is a press like the first
      OnButtonDown();
      return;
    case WM_MOUSEMOVE:
      press_.Move(window_->ClientRect().Contains(m.pt));
      return;
    case WM_LBUTTONUP:
      press_.Release(window_->ClientRect().Contains(m.pt));
      return;
    case WM_CAPTURECHANGED:
      if (m.other != window_) press_.CaptureLost();
      return;
    case WM_KEYDOWN:
      if (m.key == VK_SPACE && !m.repeat) press_.KeyDown();
      return;
    case WM_KEYUP:
      if (m.key == VK_SPACE) press_.KeyUp();
      return;
    case WM_GETDLGCODE:
      m.result = DialogCodes();
      return;
    case WM_SETFOCUS:
      focused_ = true;
      Invalidate();
      return;
    case WM_KILLFOCUS:
      // Space let go elsewhere clicks nothing.
      focused_ = false;
      press_.FocusLost();
      Invalidate();
      return;
    case WM_ENABLE:
      if (!m.flag) press_.Cancel();
      Invalidate();
      return;
    case WM_DESTROY:
      destroyed_ = true;
      WindowDestroyed();
      return;
    default:
      DefWindowProcA(m);
      return;
  }
}

}  // namespace sys
