// A windowed control's one entry for its native window's messages: mouse routing to graphic
// children, painting, sizes, focus and commands.
#include "Controls.h"

#include "ControlsInternal.h"
#include "Graphics.h"
#include "WindowSystem.h"

namespace {

bool IsMouseMessage(unsigned id) {
  return id >= sys::WM_MOUSEMOVE && id <= sys::WM_MBUTTONDBLCLK;
}

}  // namespace

void TWinControl::WndProc(sys::Message& m) {
  if (IsMouseMessage(m.id)) {
    // A pressed graphic child keeps the mouse; otherwise the one under the pointer gets it.
    TControl* target = CaptureControl();
    if (target && target->Parent() != this && target != this) target = nullptr;
    if (!target && CaptureControl() != this) target = GraphicControlAt(m.pt);
    if (target && target != this) {
      sys::Message local = m;
      local.pt = m.pt - target->BoundsRect().TopLeft();
      target->HandleMouseMessage(local);
      return;
    }
    if (HandleMouseMessage(m)) CallDefault(m);
    return;
  }
  switch (m.id) {
    case sys::WM_PAINT: {
      TCanvas canvas(*m.painter, FontRef());
      if (defaultProc_ && !erasesBackground_) {
        CallDefault(m);  // a standard control draws itself
      } else {
        PaintWindow(canvas);
      }
      PaintControls(*m.painter);
      return;
    }
    case sys::WM_SIZE:
      CallDefault(m);
      Resized();
      return;
    case sys::WM_SETFOCUS:
      CallDefault(m);
      if (FormServices* f = Form()) f->FocusArrived(this);
      for (TWinControl* p = parent_; p; p = p->parent_) p->DescendantFocused(this);
      FocusChanged(true);
      return;
    case sys::WM_KILLFOCUS:
      CallDefault(m);
      FocusChanged(false);
      return;
    case sys::WM_COMMAND:
      if (TWinControl* child = FromHandle(m.other); child && child != this) {
        child->Command(m);
        return;
      }
      CallDefault(m);
      return;
    case sys::WM_CAPTURECHANGED:
      // The window lost the mouse: a graphic child holding it through this window lets go.
      if (TControl* c = CaptureControl();
          c && (c == this || c->Parent() == this) && m.other != handle_) {
        ForgetCaptureControl(c);
        c->MouseCaptureLost();
      }
      CallDefault(m);
      return;
    default:
      CallDefault(m);
  }
}
