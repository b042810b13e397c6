#include "MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "ControlFont.h"
#include "DrawText.h"
#include "Font.h"
#include "Keys.h"
#include "MessageBoxAccessible.h"
#include "ModalLoop.h"
#include "Painter.h"
#include "PushButton.h"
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
  Rect buttonRect;
  HWND window = nullptr;
  HWND button = nullptr;  // OK: the default button, with the focus
  bool done = false;
  // What an assistive technology reads of the box, made once its window and button are.
  std::optional<MessageBoxAccessible> accessible;
};

void DrawErrorIcon(Painter& p, Point at) {
  // A red disc with a white cross and a dark rim.
  const Rgb red = MakeRgb(255, 0, 0), rim = MakeRgb(128, 0, 0), white = MakeRgb(255, 255, 255);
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
}

void BoxProc(Box& box, Message& m) {
  WindowSystem& ws = WindowSystem::Get();
  switch (m.id) {
    case WM_PAINT:
      PaintBox(box, *m.painter, m.window->ClientRect());
      return;
    case WM_ACTIVATE:
      // The focus is the OK button's whenever the box is active.
      if (m.code != WA_INACTIVE && box.button) {
        ws.SetFocusTo(box.button);
        return;
      }
      break;
    case WM_COMMAND:
      if (m.other == box.button && m.code == BN_CLICKED) box.done = true;
      return;
    case WM_KEYDOWN:
      // The box itself has the keys only before its button has the focus.
      if (m.key == VK_RETURN || m.key == VK_ESCAPE || m.key == VK_SPACE) box.done = true;
      return;
    case WM_CLOSE:
      box.done = true;
      return;
    default:
      break;
  }
  ws.DefaultProc(m);
}

// The box's own keys, before the focused control sees them: Enter answers it as its default
// button, Escape as its only one.
bool IsAnswerKey(const Box& box, const Message& m) {
  return m.id == WM_KEYDOWN && (m.key == VK_RETURN || m.key == VK_ESCAPE) && m.window &&
         m.window->TopLevel() == box.window;
}

// Destroys the box's window however the box ends.
class BoxWindow {
 public:
  explicit BoxWindow(Box& box) : box_(box) {}
  ~BoxWindow() {
    // The box's object goes first, while the window it reads is there.
    box_.accessible.reset();
    if (box_.window) WindowSystem::Get().Destroy(box_.window);
  }
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

 private:
  Box& box_;
};

void ShowBox(Box& box, HWND owner, const std::string& caption) {
  WindowSystem& ws = WindowSystem::Get();
  Host& host = ws.TheHost();
  try {
    box.font = CreateFont(DialogFontSpec());
  } catch (const std::exception&) {
    // The box reports failures, the lack of fonts among them; the host has its text already.
  }
  const Size ext =
      box.font ? MeasureText(*box.font, box.text, DT_NOPREFIX | DT_EXPANDTABS) : Size{};
  const Rect measure{0, 0, ext.cx, ext.cy};
  const bool icon = (box.flags & MB_ICONERROR) != 0;
  const int textLeft = kMargin + (icon ? kIconSize + kMargin + 4 : 0);
  const int textHeight = measure.Height();
  const int bodyHeight = std::max(icon ? kIconSize : 0, textHeight);
  const int textTop = kMargin + (bodyHeight - textHeight) / 2;
  const int width = std::max(textLeft + measure.Width() + kMargin + 8, kButtonWidth + 2 * kMargin);
  const int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
  box.textRect = Rect::FromSize(textLeft, textTop, measure.Width() + 1, textHeight);
  box.buttonRect = Rect::FromSize((width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                                  kButtonWidth, kButtonHeight);

  CreateParams cp;
  cp.owner = owner;
  cp.text = caption;
  cp.isMessageBox = true;
  const Size screen = host.ScreenSize();
  cp.rect = Rect::FromSize(std::max(0, (screen.cx - width) / 2),
                           std::max(0, (screen.cy - height) / 2), width, height);
  cp.proc = [&box](Message& m) { BoxProc(box, m); };
  box.window = ws.Create(cp);
  CreateParams bp;
  bp.parent = box.window;
  bp.rect = box.buttonRect;
  bp.text = "OK";
  box.button = CreatePushButton(bp);
  PushButton& ok = *PushButtonOf(box.button);
  ok.SetDefault(true);
  if (box.font) ok.SetFont(box.font);
  ws.Show(box.button, SW_SHOW);
  box.accessible.emplace(box.window, box.text, box.textRect, box.button);
  RunModalLoop(
      box.window, [&box] { return box.done; },
      [&box, &ws](Message& m) {
        if (IsAnswerKey(box, m)) {
          box.done = true;
          return;
        }
        ws.Translate(m);
        ws.Dispatch(m);
      });
}

}  // namespace

int MessageBoxA(HWND owner, const std::string& text, const std::string& caption,
                unsigned flags) noexcept {
  // Reporting an error must not fail in turn: a box that cannot be made or drawn (no memory, no
  // fonts, no descriptors) still leaves its text on standard error, and says why it is missing.
  bool told = false;
  try {
    Box box;
    const BoxWindow window(box);
    WindowSystem::Get().TheHost().OnMessageBox(caption, text);
    told = true;
    box.text = text;
    box.flags = flags;
    ShowBox(box, owner, caption);
    return IDOK;
  } catch (const std::exception& e) {
    if (!told) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fprintf(stderr, "%s: the message could not be shown in a box: %s\n", caption.c_str(),
                 e.what());
    return 0;
  } catch (...) {
    if (!told) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return 0;
  }
}

}  // namespace sys
