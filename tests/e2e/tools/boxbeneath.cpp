// boxbeneath: a window that opens a message box over itself, straight on the window system, for
// the end-to-end tests of modality on each host. Each left click on the window (released over it)
// prints "click N", turns its client area the next colour (white, green, blue, ...) and opens a
// box owned by it; the box's answer prints "answered". Closing the window ends it with exit
// code 0.
#include <cstdio>
#include <string>

#include "MessageBox.h"
#include "Painter.h"
#include "WindowSystem.h"

namespace {

const sys::Rgb kColours[] = {sys::MakeRgb(255, 255, 255), sys::MakeRgb(0, 255, 0),
                             sys::MakeRgb(0, 0, 255)};

int clicks = 0;

void MainProc(sys::Message& m) {
  sys::WindowSystem& ws = sys::WindowSystem::Get();
  switch (m.id) {
    case sys::WM_PAINT:
      m.painter->FillRect(m.window->ClientRect(), kColours[clicks % 3]);
      return;
    case sys::WM_LBUTTONUP: {
      ++clicks;
      std::printf("click %d\n", clicks);
      std::fflush(stdout);
      ws.Invalidate(m.window, nullptr);
      ws.Update(m.window);
      const int answer = sys::MessageBoxA(m.window, "The window beneath takes no input now.",
                                          "Box Beneath", sys::MB_OK | sys::MB_ICONERROR);
      std::printf("answered %d\n", answer);
      std::fflush(stdout);
      return;
    }
    case sys::WM_DESTROY:
      ws.PostQuit(0);
      break;
    default:
      break;
  }
  ws.DefaultProc(m);
}

}  // namespace

int main() {
  std::string error;
  if (!sys::WindowSystem::Initialize(error)) {
    std::fprintf(stderr, "boxbeneath: %s\n", error.c_str());
    return 1;
  }
  sys::WindowSystem& ws = sys::WindowSystem::Get();
  ws.SetApplicationTitle("boxbeneath");
  sys::CreateParams cp;
  cp.text = "Box Beneath Main";
  cp.rect = sys::Rect::FromSize(0, 0, 480, 360);
  cp.proc = MainProc;
  sys::Window* main = ws.Create(cp);
  ws.Show(main, sys::SW_SHOWNORMAL);
  sys::Message m;
  while (ws.Get(m)) {
    ws.Translate(m);
    ws.Dispatch(m);
  }
  sys::WindowSystem::Shutdown();
  return 0;
}
