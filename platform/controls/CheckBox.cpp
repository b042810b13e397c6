#include "CheckBox.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "DrawText.h"
#include "Painter.h"

namespace sys {
namespace {

constexpr unsigned kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

}  // namespace

void CheckBox::SetCheck(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
  if (access::Events* events = access::Listener())
    events->StateChanged(*this, access::kChecked, checked_);
}

std::uint32_t CheckBox::AccessibleStates() const {
  std::uint32_t s = WindowAccessible::AccessibleStates() | access::kCheckable;
  if (checked_) s |= access::kChecked;
  return s;
}

std::string CheckBox::AccessibleActionName(int index) const {
  return index == 0 ? "toggle" : "";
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

void CheckBox::OnClick() {
  SetCheck(!checked_);
  NotifyClicked();
}

Rect CheckBox::BoxRect() const {
  const Rect client = Handle()->ClientRect();
  const int left = textOnLeft_ ? client.right - kCheckBoxSize : 0;
  const int top = (client.Height() - kCheckBoxSize) / 2;
  return Rect::FromSize(left, top, kCheckBoxSize, kCheckBoxSize);
}

Rect CheckBox::TextRect() const {
  const Rect client = Handle()->ClientRect();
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
  return drawn.Inflate(1, 1).Intersect(Handle()->ClientRect());
}

void CheckBox::Paint(Painter& p) {
  const bool enabled = Handle()->IsEnabledDeep();
  p.FillRect(Handle()->ClientRect(), background_.Resolve());
  DrawCheckBox(p, BoxRect().TopLeft(),
               {.checked = checked_, .pushed = IsPushed(), .enabled = enabled});
  const Font* font = CaptionFont();
  if (!font) return;
  DrawControlText(p, *font, Caption(), TextRect(), kTextFormat, {text_.Resolve(), enabled});
  if (Focused()) p.DrawFocusRect(FocusRect());
}

HWND CreateCheckBox(const CreateParams& p) {
  CreateParams params = p;
  params.style |= WS_TABSTOP | WS_DBLCLKS;
  params.proc = StandardControlProc<CheckBox>();
  return CreateWindowEx(params);
}

}  // namespace sys
