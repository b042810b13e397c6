#include "PushButton.h"

#include "ClassicStyle.h"
#include "Keys.h"
#include "Painter.h"

namespace sys {

PushButton::PushButton(HWND window)
    : window_(window),
      press_({.capture =
                  [this](bool hold) {
                    if (hold)
                      SetCapture(window_);
                    else if (GetCapture() == window_)
                      ReleaseCapture();
                  },
              .setRepeat = {},
              .pushedChanged = [this] { Invalidate(); },
              .click = [this] { Notify(); }}) {}

const Font* PushButton::CaptionFont() const {
  return font_.Get();
}

void PushButton::SetFont(std::shared_ptr<const Font> font) {
  if (font_.Set(std::move(font))) Invalidate();
}

void PushButton::SetOwnerDraw(ButtonOwnerDraw draw) {
  ownerDraw_ = std::move(draw);
  Invalidate();
}

void PushButton::SetCaption(std::string caption) {
  if (caption == window_->Text()) return;
  SetWindowTextA(window_, std::move(caption));
  Invalidate();
}

void PushButton::SetDefault(bool isDefault) {
  if (isDefault == isDefault_) return;
  isDefault_ = isDefault;
  Invalidate();
}

void PushButton::Click() {
  Notify();
}

void PushButton::Invalidate() {
  if (!destroyed_) InvalidateRect(window_, nullptr);
}

void PushButton::Notify() {
  Window* parent = window_->Parent();
  if (!parent || destroyed_) return;
  Message m;
  m.id = WM_COMMAND;
  m.code = BN_CLICKED;
  m.other = window_;
  WindowSystem::Get().Send(parent, m);
}

void PushButton::Paint(Painter& p) {
  if (ownerDraw_) {
    ownerDraw_(p, {.pushed = IsPushed(), .focused = focused_, .enabled = window_->IsEnabledDeep()});
    return;
  }
  const ButtonLook look{.pushed = IsPushed(),
                        .isDefault = isDefault_,
                        .focused = focused_,
                        .enabled = window_->IsEnabledDeep()};
  const Rect client = window_->ClientRect();
  if (const Font* font = CaptionFont())
    DrawPushButton(p, client, look, *font, window_->Text());
  else
    p.DrawFocusRect(DrawButtonFrame(p, client, look).focus);
}

void PushButton::OnButtonDown() {
  // A press takes the focus first; a button that does not get it ignores the press.
  if (GetFocus() != window_) SetFocus(window_);
  if (destroyed_ || GetFocus() != window_ || spaceHeld_) return;
  press_.Press(true);
}

void PushButton::SetSpaceHeld(bool held) {
  if (held == spaceHeld_) return;
  spaceHeld_ = held;
  Invalidate();
}

void PushButton::OnKeyDown(const Message& m) {
  if (m.key != VK_SPACE || m.repeat || press_.Held()) return;
  SetSpaceHeld(true);
}

void PushButton::OnKeyUp(const Message& m) {
  if (m.key != VK_SPACE || !spaceHeld_) return;
  SetSpaceHeld(false);
  Notify();
}

void PushButton::HandleMessage(Message& m) {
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
      OnKeyDown(m);
      return;
    case WM_KEYUP:
      OnKeyUp(m);
      return;
    case WM_GETDLGCODE:
      m.result = DLGC_BUTTON | (isDefault_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return;
    case WM_SETFOCUS:
      focused_ = true;
      Invalidate();
      return;
    case WM_KILLFOCUS:
      // Space let go elsewhere clicks nothing.
      focused_ = false;
      spaceHeld_ = false;
      Invalidate();
      return;
    case WM_ENABLE:
      if (!m.flag) {
        spaceHeld_ = false;
        press_.Cancel();
      }
      Invalidate();
      return;
    case WM_DESTROY:
      destroyed_ = true;
      return;
    default:
      DefWindowProcA(m);
      return;
  }
}

HWND CreatePushButton(const CreateParams& p) {
  CreateParams params = p;
  params.style |= WS_TABSTOP;
  params.proc = StandardControlProc<PushButton>();
  return CreateWindowEx(params);
}

}  // namespace sys
