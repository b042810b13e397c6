/*
 * Shows a modal box with a text and one OK button, and returns once it is dismissed or a quit is
 * posted. MessageBoxA measures the text, lays out the box, disables the other top-level windows
 * and runs its own message loop. The window procedure and the painting share one Box on
 * MessageBoxA's stack, and the procedure asks for the end by setting its done flag. Afterwards the
 * window is destroyed, the disabled windows are enabled and the activation goes back, in that
 * order.
 */
#include "MessageBox.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "DrawText.h"
#include "Font.h"
#include "Keys.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace sys {
namespace {

constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// The state of one open box; its window procedure reads and changes it.
struct Box {
  std::string text;
  unsigned flags = 0;
  std::shared_ptr<const Font> font;  // none when no face can be had: the box comes up textless
  Rect textRect;
  Rect button;
  bool pressed = false;    // the mouse holds the button down over it
  bool tracking = false;   // a press on the button is under way
  bool done = false;
  HWND window = nullptr;
};

void DrawErrorIcon(Painter& p, Point at) {
  // A red disc with a white cross and a dark rim.
  const Rgb red = MakeRgb(255, 0, 0), rim = MakeRgb(128, 0, 0), white = MakeRgb(255, 255, 255);
  // The centre lies between pixels, at 15.5, so the disc is symmetric. In row 15, x = 1 gives
  // 14.5² + 0.5² = 210.5, a rim pixel, and x = 2 gives 182.5, a red one.
  const double c = (kIconSize - 1) / 2.0;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const double dx = x - c, dy = y - c, d2 = dx * dx + dy * dy;
      if (d2 <= 15.5 * 15.5) p.SetPixel(at.x + x, at.y + y, d2 >= 14.0 * 14.0 ? rim : red);
    }
  for (int i = 9; i <= 22; ++i)
    for (int t = -1; t <= 1; ++t) {
      p.SetPixel(at.x + i + t, at.y + i, white);
      p.SetPixel(at.x + (kIconSize - 1 - i) + t, at.y + i, white);
    }
}

void PaintBox(Box& box, Painter& p, const Rect& client) {
  p.FillRect(client, GetSysColor(COLOR_BTNFACE));
  if (box.flags & MB_ICONERROR) DrawErrorIcon(p, {kMargin, kMargin});
  Rect tr = box.textRect;
  if (box.font)
    DrawTextA(p, *box.font, GetSysColor(COLOR_WINDOWTEXT), box.text, tr,
              DT_NOPREFIX | DT_EXPANDTABS);
  // The OK button: the default button, with the focus.
  const ButtonLook look{.pushed = box.pressed, .isDefault = true, .focused = true};
  if (box.font)
    DrawPushButton(p, box.button, look, *box.font, "OK");
  else
    p.DrawFocusRect(DrawButtonFrame(p, box.button, look).focus);
}

void BoxProc(Box& box, Message& m) {
  WindowSystem& ws = WindowSystem::Get();
  switch (m.id) {
    case WM_PAINT:
      PaintBox(box, *m.painter, m.window->ClientRect());
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (box.button.Contains(m.pt)) {
        box.tracking = box.pressed = true;
        ws.SetCaptureTo(m.window);
        ws.Invalidate(m.window, &box.button);
      }
      return;
    case WM_MOUSEMOVE:
      // With the button held, leaving it releases its look and coming back presses it again; it is
      // repainted only when that changes.
      if (box.tracking && box.pressed != box.button.Contains(m.pt)) {
        box.pressed = !box.pressed;
        ws.Invalidate(m.window, &box.button);
      }
      return;
    case WM_LBUTTONUP:
      if (box.tracking) {
        box.tracking = false;
        ws.ReleaseCaptureNow();
        // The capture brings the release here wherever the pointer is; off the button it cancels
        // the press.
        if (box.button.Contains(m.pt)) box.done = true;
        box.pressed = false;
        ws.Invalidate(m.window, &box.button);
      }
      return;
    case WM_KEYDOWN:
      if (m.key == VK_RETURN || m.key == VK_ESCAPE || m.key == VK_SPACE) box.done = true;
      return;
    case WM_CLOSE:
      // DefaultProc would destroy the window here; MessageBoxA does that itself after its loop.
      box.done = true;
      return;
    default:
      ws.DefaultProc(m);
  }
}

}  // namespace

int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, unsigned flags) {
  WindowSystem& ws = WindowSystem::Get();
  Host& host = ws.TheHost();
  host.OnMessageBox(caption, text);

  Box box;
  box.text = text;
  box.flags = flags;
  try {
    box.font = CreateFont({"Tahoma", -11, false, DEFAULT_CHARSET});
  } catch (const std::exception&) {
    // The box reports failures, the lack of fonts among them; the host has its text already.
  }
  // The same flags as in PaintBox, so that the measured size fits what is drawn.
  const Size ext = box.font ? MeasureText(*box.font, text, DT_NOPREFIX | DT_EXPANDTABS) : Size{};
  const Rect measure{0, 0, ext.cx, ext.cy};
  const bool icon = (flags & MB_ICONERROR) != 0;
  const int textLeft = kMargin + (icon ? kIconSize + kMargin + 4 : 0);
  const int textHeight = measure.Height();
  const int bodyHeight = std::max(icon ? kIconSize : 0, textHeight);
  // Centres a text shorter than the icon beside it: 13 high gives 11 + (32 - 13) / 2 = 20.
  const int textTop = kMargin + (bodyHeight - textHeight) / 2;
  const int width = std::max(textLeft + measure.Width() + kMargin + 8, kButtonWidth + 2 * kMargin);
  const int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
  box.textRect = Rect::FromSize(textLeft, textTop, measure.Width() + 1, textHeight);
  box.button = Rect::FromSize((width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                              kButtonWidth, kButtonHeight);

  CreateParams cp;
  cp.owner = owner;
  cp.text = caption;
  cp.isMessageBox = true;
  const Size screen = host.ScreenSize();
  cp.rect = Rect::FromSize(std::max(0, (screen.cx - width) / 2),
                           std::max(0, (screen.cy - height) / 2), width, height);
  // The procedure holds a reference to the local box, so the window must be destroyed before this
  // function returns.
  cp.proc = [&box](Message& m) { BoxProc(box, m); };
  std::vector<Window*> disabled;
  // Only windows enabled now are noted, so those an outer box disabled stay disabled when this one
  // ends. The new window does not exist yet and so stays enabled.
  for (Window* t : ws.TopLevels())
    if (t->IsEnabledFlag()) {
      ws.Enable(t, false);
      disabled.push_back(t);
    }
  Window* previouslyActive = ws.Active();
  box.window = ws.Create(cp);
  ws.Show(box.window, SW_SHOWNORMAL);
  Message m;
  // Get takes WM_QUIT without clearing the posted quit, so the loop outside this one ends too.
  while (!box.done && !ws.QuitPosted() && ws.Get(m)) {
    ws.Translate(m);
    ws.Dispatch(m);
  }
  const bool boxWasActive = ws.Active() == box.window;
  ws.Destroy(box.window);
  const auto& tops = ws.TopLevels();
  const auto alive = [&tops](Window* t) { return std::find(tops.begin(), tops.end(), t) != tops.end(); };
  // Handlers may have destroyed windows during the loop, so each is looked up first. Enabling
  // comes before activating because DefaultProc gives the focus back to the last focused control
  // only if it is enabled.
  for (Window* t : disabled)
    if (alive(t)) ws.Enable(t, true);
  // The window the box interrupted is active again, with its focus, unless the user went
  // elsewhere meanwhile.
  if (boxWasActive && previouslyActive && alive(previouslyActive) &&
      previouslyActive->IsVisibleFlag())
    ws.Activate(previouslyActive, true);
  return IDOK;
}

}  // namespace sys
