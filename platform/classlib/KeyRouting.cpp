// Keys a windowed control does not use itself, offered to its form and on to the controls: Tab,
// arrows, Enter, Escape, accelerators.
#include "Controls.h"

#include "Keys.h"
#include "WindowSystem.h"

namespace {

TShiftState ShiftFromKeys(unsigned modifiers) {
  TShiftState s = 0;
  if (modifiers & sys::kModShift) s |= ssShift;
  if (modifiers & sys::kModCtrl) s |= ssCtrl;
  if (modifiers & sys::kModAlt) s |= ssAlt;
  return s;
}

// Offers a key to the children that can take it, graphic ones first, then windowed ones, each
// in creation order. A hidden or disabled child is passed over with everything inside it.
template <typename Offer>
bool OfferToChildren(const std::vector<TControl*>& children, Offer offer) {
  for (const bool windowed : {false, true})
    for (TControl* c : children)
      if ((dynamic_cast<TWinControl*>(c) != nullptr) == windowed && c->Visible() && c->Enabled() &&
          offer(c))
        return true;
  return false;
}

}  // namespace

void TWinControl::KeyDown(int&, TShiftState) {}
void TWinControl::KeyPress(char32_t&) {}

unsigned TWinControl::DialogCode() {
  sys::Message m;
  m.id = sys::WM_GETDLGCODE;
  sys::SendMessageA(Handle(), m);
  return static_cast<unsigned>(m.result);
}

bool TWinControl::PreProcessKey(sys::Message& m) {
  const TShiftState shift = ShiftFromKeys(m.modifiers);
  FormServices* form = Form();
  switch (m.id) {
    case sys::WM_KEYDOWN:
    case sys::WM_SYSKEYDOWN: {
      int key = m.key;
      KeyDown(key, shift);
      if (key == 0 && m.key != 0) return true;  // the control used the key up
      if (!form) return false;
      const unsigned code = DialogCode();
      bool offer = false;
      switch (key) {
        case sys::VK_TAB:
          offer = !(code & (sys::DLGC_WANTTAB | sys::DLGC_WANTALLKEYS));
          break;
        case sys::VK_LEFT:
        case sys::VK_RIGHT:
        case sys::VK_UP:
        case sys::VK_DOWN:
          offer = !(code & (sys::DLGC_WANTARROWS | sys::DLGC_WANTALLKEYS));
          break;
        case sys::VK_RETURN:
        case sys::VK_ESCAPE:
          offer = !(code & sys::DLGC_WANTALLKEYS);
          break;
        default:
          offer = (shift & ssAlt) != 0;
      }
      if (key == sys::VK_F4 && (shift & ssAlt)) return false;  // the system's close
      return offer && form->DialogKeyFrom(this, key, shift);
    }
    case sys::WM_CHAR: {
      char32_t ch = m.ch;
      KeyPress(ch);
      if (ch == 0) return true;
      if (form && !(DialogCode() & (sys::DLGC_WANTCHARS | sys::DLGC_WANTALLKEYS)) && ch >= 32)
        return form->OfferDialogChar(ch, shift);
      return false;
    }
    case sys::WM_SYSCHAR:
      if (m.ch == U' ') return false;  // Alt+Space stays with the system
      return form && form->OfferDialogChar(m.ch, shift | ssAlt);
    default:
      return false;
  }
}

bool TWinControl::DialogChar(char32_t ch, TShiftState shift) {
  return OfferToChildren(controls_, [&](TControl* c) { return c->DialogChar(ch, shift); });
}

bool TWinControl::DialogKey(int key, TShiftState shift) {
  return OfferToChildren(controls_, [&](TControl* c) { return c->DialogKey(key, shift); });
}
