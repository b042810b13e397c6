/*
 * Gives the shared button base its push button look, default mark and accessible states. The
 * pushed state comes from the base: when it changes, PushedChanged tells an assistive technology,
 * and Paint and AccessibleStates read the same IsPushed().
 */
#include "PushButton.h"

#include "ClassicStyle.h"
#include "Painter.h"

namespace sys {

void PushButton::SetOwnerDraw(ButtonOwnerDraw draw) {
  ownerDraw_ = std::move(draw);
  Invalidate();
}

void PushButton::SetDefault(bool isDefault) {
  // Setting the same value again costs no repaint.
  if (isDefault == isDefault_) return;
  isDefault_ = isDefault;
  Invalidate();
}

std::uint32_t PushButton::AccessibleStates() const {
  std::uint32_t s = WindowAccessible::AccessibleStates();
  if (isDefault_) s |= access::kDefault;
  if (IsPushed()) s |= access::kPressed;
  return s;
}

std::string PushButton::AccessibleActionName(int index) const {
  return index == 0 ? "click" : "";
}

void PushButton::PushedChanged() {
  // The base handles the change first, then the listener, if there is one, hears of it.
  ButtonBase::PushedChanged();
  if (access::Events* events = access::Listener())
    events->StateChanged(*this, access::kPressed, IsPushed());
}

unsigned PushButton::DialogCodes() const {
  return DLGC_BUTTON | (isDefault_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void PushButton::Paint(Painter& p) {
  HWND window = Handle();
  if (ownerDraw_) {
    ownerDraw_(p, {.pushed = IsPushed(), .focused = Focused(), .enabled = window->IsEnabledDeep()});
    return;
  }
  const ButtonLook look{.pushed = IsPushed(),
                        .isDefault = isDefault_,
                        .focused = Focused(),
                        .enabled = window->IsEnabledDeep()};
  const Rect client = window->ClientRect();
  // With no font the button still gets its frame, just no caption.
  if (const Font* font = CaptionFont())
    DrawPushButton(p, client, look, *font, window->Text());
  else
    p.DrawFocusRect(DrawButtonFrame(p, client, look).focus);
}

HWND CreatePushButton(const CreateParams& p) {
  CreateParams params = p;
  // The tab stop is added to the caller's styles, while any procedure the caller set is replaced.
  params.style |= WS_TABSTOP;
  params.proc = StandardControlProc<PushButton>();
  return CreateWindowEx(params);
}

}  // namespace sys
