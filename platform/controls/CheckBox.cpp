#include "CheckBox.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "DrawText.h"
#include "Keys.h"
#include "Painter.h"

namespace sys {
namespace {

constexpr unsigned kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

}  // namespace

CheckBox::CheckBox(HWND window)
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
              .click = [this] { Toggle(); }}) {}

const Font* CheckBox::CaptionFont() const {
  return font_.Get();
}

void CheckBox::SetFont(std::shared_ptr<const Font> font) {
  if (font_.Set(std::move(font))) Invalidate();
}

void CheckBox::SetCaption(std::string caption) {
  if (caption == window_->Text()) return;
  SetWindowTextA(window_, std::move(caption));
  Invalidate();
}

void CheckBox::SetCheck(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
}

void CheckBox::SetTextOnLeft(bool left) {
  if (left == textOnLeft_) return;
  textOnLeft_ = left;
  Invalidate();
}

void CheckBox::SetColors(ControlColor background, ControlColor text) {
  if (background == background_ && text == text_) return;
  background_ = background;
  text_ = text;
  Invalidate();
}

void CheckBox::Click() {
  Toggle();
}

void CheckBox::Toggle() {
  if (destroyed_) return;
  SetCheck(!checked_);
  Window* parent = window_->Parent();
  if (!parent) return;
  Message m;
  m.id = WM_COMMAND;
  m.code = BN_CLICKED;
  m.other = window_;
  WindowSystem::Get().Send(parent, m);
}

void CheckBox::Invalidate() {
  if (!destroyed_) InvalidateRect(window_, nullptr);
}

Rect CheckBox::BoxRect() const {
  const Rect client = window_->ClientRect();
  const int left = textOnLeft_ ? client.right - kCheckBoxSize : 0;
  const int top = (client.Height() - kCheckBoxSize) / 2;
  return Rect::FromSize(left, top, kCheckBoxSize, kCheckBoxSize);
}

Rect CheckBox::TextRect() const {
  const Rect client = window_->ClientRect();
  const int reserved = kCheckBoxSize + kCheckBoxTextGap;
  if (textOnLeft_) return {0, 0, std::max(0, client.right - reserved), client.bottom};
  return {std::min(reserved, client.right), 0, client.right, client.bottom};
}

Rect CheckBox::FocusRect() const {
  const Font* font = CaptionFont();
  if (!font || Caption().empty()) return {};
  const Rect text = TextRect();
  const Size extent = MeasureText(*font, Caption(), kTextFormat);
  const int top = text.top + (text.Height() - extent.cy) / 2;
  const Rect drawn{text.left, top, text.left + std::min(extent.cx, text.Width()), top + extent.cy};
  return drawn.Inflate(1, 1).Intersect(window_->ClientRect());
}

void CheckBox::Paint(Painter& p) {
  const bool enabled = window_->IsEnabledDeep();
  p.FillRect(window_->ClientRect(), background_.Resolve());
  DrawCheckBox(p, BoxRect().TopLeft(),
               {.checked = checked_, .pushed = IsPushed(), .enabled = enabled});
  const Font* font = CaptionFont();
  if (!font) return;
  DrawControlText(p, *font, Caption(), TextRect(), kTextFormat, {text_.Resolve(), enabled});
  if (focused_) p.DrawFocusRect(FocusRect());
}

void CheckBox::OnButtonDown() {
  // A press takes the focus first; a box that does not get it ignores the press.
  if (GetFocus() != window_) SetFocus(window_);
  if (destroyed_ || GetFocus() != window_ || spaceHeld_) return;
  press_.Press(true);
}

void CheckBox::SetSpaceHeld(bool held) {
  if (held == spaceHeld_) return;
  spaceHeld_ = held;
  Invalidate();
}

void CheckBox::OnKeyDown(const Message& m) {
  if (m.key != VK_SPACE || m.repeat || press_.Held()) return;
  SetSpaceHeld(true);
}

void CheckBox::OnKeyUp(const Message& m) {
  if (m.key != VK_SPACE || !spaceHeld_) return;
  SetSpaceHeld(false);
  Toggle();
}

void CheckBox::HandleMessage(Message& m) {
  switch (m.id) {
    case WM_PAINT:
      Paint(*m.painter);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a double click toggles again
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
      m.result = DLGC_BUTTON;
      return;
    case WM_SETFOCUS:
      focused_ = true;
      Invalidate();
      return;
    case WM_KILLFOCUS:
      // Space let go elsewhere toggles nothing.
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

HWND CreateCheckBox(const CreateParams& p) {
  CreateParams params = p;
  params.style |= WS_TABSTOP | WS_DBLCLKS;
  params.proc = StandardControlProc<CheckBox>();
  return CreateWindowEx(params);
}

}  // namespace sys
