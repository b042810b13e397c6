// The mouse held by a control, graphic or windowed, and the mouse messages a control hears.
#include "Controls.h"

#include "ControlsInternal.h"
#include "Keys.h"
#include "WindowSystem.h"

namespace {

// The control holding the mouse, or null. It may be a graphic control, which has no window for the
// system to record. The pointer owns nothing, so a control going away must be passed to
// ForgetCaptureControl.
TControl* g_captureControl = nullptr;

TShiftState ShiftFromMouse(const sys::Message& m) {
  TShiftState s = 0;
  if (m.keyState & sys::MK_SHIFT) s |= ssShift;
  if (m.keyState & sys::MK_CONTROL) s |= ssCtrl;
  if (m.modifiers & sys::kModAlt) s |= ssAlt;
  if (m.keyState & sys::MK_LBUTTON) s |= ssLeft;
  if (m.keyState & sys::MK_RBUTTON) s |= ssRight;
  if (m.keyState & sys::MK_MBUTTON) s |= ssMiddle;
  return s;
}

}  // namespace

TControl* CaptureControl() {
  return g_captureControl;
}
void SetCaptureControl(TControl* c) {
  // Recorded before the system calls, so whatever runs during them already sees the new holder.
  g_captureControl = c;
  if (!c) {
    if (sys::GetCapture()) sys::ReleaseCapture();
    return;
  }
  TWinControl* w = dynamic_cast<TWinControl*>(c);
  // A graphic control captures through its parent's window; without a parent only the record above
  // is set.
  if (!w) w = c->Parent();
  if (w) sys::SetCapture(w->Handle());
}

void ForgetCaptureControl(const TControl* c) {
  // Clears the record only if `c` is the holder, and leaves the system's capture alone.
  if (g_captureControl == c) g_captureControl = nullptr;
}

bool TControl::MouseCapture() const {
  return g_captureControl == this;
}

void TControl::SetMouseCapture(bool capture) {
  // A control that does not hold the mouse returns here when releasing, so it cannot end another's
  // capture.
  if (capture == MouseCapture()) return;
  SetCaptureControl(capture ? this : nullptr);
}

void TControl::MouseCaptureLost() {
  clickPress_.CaptureLost();
}

bool TControl::HandleMouseMessage(sys::Message& m) {
  const TShiftState shift = ShiftFromMouse(m);
  const int x = m.pt.x, y = m.pt.y;
  switch (m.id) {
    case sys::WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case sys::WM_LBUTTONDOWN:
    case sys::WM_LBUTTONDBLCLK: {
      const bool dbl = m.id == sys::WM_LBUTTONDBLCLK;
      // When the press is refused, neither DblClick nor MouseDown runs.
      if (!clickPress_.Press(true)) return false;
      // DblClick comes before MouseDown, which gets ssDouble even for controls without
      // csDoubleClicks.
      if (dbl && (controlStyle_ & csDoubleClicks)) DblClick();
      MouseDown(mbLeft, shift | (dbl ? unsigned{ssDouble} : 0u), x, y);
      break;
    }
    case sys::WM_LBUTTONUP:
      // Release is told whether the button came up inside the control, as a captured mouse may be
      // outside it.
      if (!clickPress_.Release(ClientRect().Contains({x, y}))) return false;
      MouseUp(mbLeft, shift, x, y);
      break;
    case sys::WM_RBUTTONDOWN:
    case sys::WM_RBUTTONDBLCLK:
      MouseDown(mbRight, shift, x, y);
      break;
    case sys::WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case sys::WM_MBUTTONDOWN:
    case sys::WM_MBUTTONDBLCLK:
      MouseDown(mbMiddle, shift, x, y);
      break;
    case sys::WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    default:
      break;
  }
  return true;
}

TControl* TWinControl::GraphicControlAt(sys::Point p) const {
  // Searched backwards, so of overlapping controls the last in the list wins. Hidden or disabled
  // ones are passed over and may expose one beneath.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    if (c->Visible() && c->Enabled() && c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}
