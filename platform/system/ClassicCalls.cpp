// The classic calls, each a thin door into the one WindowSystem.
#include <cstdlib>
#include <cstring>

#include "Environment.h"
#include "HostFactory.h"
#include "TextRendering.h"
#include "WindowSystem.h"

namespace sys {
namespace {
WindowSystem* g_system = nullptr;
WindowSystem& WS() {
  return WindowSystem::Get();
}
}  // namespace

// The host is made before anything running is touched: when that fails, an earlier window system
// stays as it was and `error` is left to the caller.
bool WindowSystem::Initialize(std::string& error) {
  std::unique_ptr<Host> host = CreateHostFromEnvironment(error);
  if (!host) return false;
  Initialize(std::move(host));
  return true;
}

void WindowSystem::Initialize(std::unique_ptr<Host> host) {
  // A second call replaces the running system, whose windows are destroyed first.
  Shutdown();
  g_system = new WindowSystem();
  g_system->host_ = std::move(host);
  const std::string exe = GetModuleFileNameA();
  // Keeps what follows the last slash: "/opt/app/tool" gives "tool". Without a slash find_last_of
  // gives npos, which plus 1 wraps to 0, so the whole name is kept.
  g_system->appName_ = exe.substr(exe.find_last_of('/') + 1);
  // The handlers below capture this pointer, not the global. The host that holds them belongs to
  // the same system.
  WindowSystem* ws = g_system;
  // Set before any window exists, so there is nothing to redraw and the result is not needed,
  // unlike in the handler below.
  SetTextRendering(g_system->host_->TextRenderingSettings());
  g_system->host_->SetSystemHandlers(
      [ws] {
        // Text drawn with other settings is drawn anew.
        if (SetTextRendering(ws->host_->TextRenderingSettings())) ws->InvalidateAll();
        Message m;
        m.id = WM_WININICHANGE;
        ws->Broadcast(m);
      },
      [ws] {
        Message m;
        m.id = ws->RegisterMessage("TaskbarCreated");
        ws->Broadcast(m);
      });
  g_system->host_->SetSessionEndHandler([ws] { ws->EndSession(); });
}

void WindowSystem::Shutdown() {
  // Makes a repeated Shutdown harmless, and the first Initialize, which calls it with nothing
  // running. The loop ends only because Destroy takes the window out of topLevels_; it reads the
  // last one afresh each time, as handlers may destroy others. g_system is cleared last, so that
  // code run by those handlers can still call Get().
  if (!g_system) return;
  while (!g_system->topLevels_.empty()) g_system->Destroy(g_system->topLevels_.back());
  delete g_system;
  g_system = nullptr;
}

WindowSystem& WindowSystem::Get() {
  // A reference cannot say "none", so a call too early ends the program with a message; code that
  // may run before or after the system's life asks IsInitialized first.
  if (!g_system) {
    std::fputs("window system used before it was initialised\n", stderr);
    std::abort();
  }
  return *g_system;
}

bool WindowSystem::IsInitialized() {
  return g_system != nullptr;
}

HWND CreateWindowEx(const CreateParams& p) {
  return WS().Create(p);
}
void DestroyWindow(HWND w) {
  WS().Destroy(w);
}
void BeginDestroyWindow(HWND w) {
  WS().BeginDestroy(w);
}
bool ShowWindow(HWND w, int cmd) {
  // Read before Show changes it: the result is the window's own flag as it was, not whether the
  // call worked.
  const bool was = w->IsVisibleFlag();
  WS().Show(w, cmd);
  return was;
}
void MoveWindow(HWND w, int x, int y, int width, int height) {
  WS().Move(w, Rect::FromSize(x, y, width, height));
}
void EnableWindow(HWND w, bool enable) {
  WS().Enable(w, enable);
}
bool IsWindowVisible(HWND w) {
  // Counts the parents too: a visible child of a hidden window gives false, as does null.
  return w && w->IsShowing();
}
bool IsWindowEnabled(HWND w) {
  // Looks at the window's own flag alone, so a child of a disabled window can still give true.
  return w && w->IsEnabledFlag();
}
void SetWindowTextA(HWND w, std::string text) {
  WS().SetText(w, std::move(text));
}
void InvalidateRect(HWND w, const Rect* r) {
  WS().Invalidate(w, r);
}
void UpdateWindow(HWND w) {
  WS().Update(w);
}
std::intptr_t SendMessageA(HWND w, Message& m) {
  return WS().Send(w, m);
}
void PostMessageA(HWND w, Message m) {
  WS().Post(w, m);
}
void PostQuitMessage(int code) {
  WS().PostQuit(code);
}
bool GetMessageA(Message& m) {
  return WS().Get(m);
}
bool PeekMessageA(Message& m) {
  return WS().Peek(m);
}
void TranslateMessage(const Message& m) {
  WS().Translate(m);
}
void DispatchMessageA(Message& m) {
  WS().Dispatch(m);
}
void DefWindowProcA(Message& m) {
  WS().DefaultProc(m);
}
unsigned RegisterWindowMessageA(std::string_view name) {
  return WS().RegisterMessage(name);
}
unsigned SetTimer(HWND w, unsigned id, unsigned ms) {
  return WS().SetTimer(w, id, ms);
}
bool KillTimer(HWND w, unsigned id) {
  return WS().KillTimer(w, id);
}
HWND SetFocus(HWND w) {
  return WS().SetFocusTo(w);
}
HWND GetFocus() {
  return WS().Focus();
}
HWND GetActiveWindow() {
  return WS().Active();
}
HWND SetCapture(HWND w) {
  return WS().SetCaptureTo(w);
}
bool ReleaseCapture() {
  WS().ReleaseCaptureNow();
  return true;
}
HWND GetCapture() {
  return WS().Capture();
}
std::int64_t GetTickCount() {
  return WS().NowMs();
}
int GetDoubleClickTime() {
  return WS().TheHost().DoubleClick().timeMs;
}

Point MapWindowPoint(HWND from, HWND to, Point p) {
  // Null stands for the surface itself, with origin (0, 0). With origins (100, 50) for `from` and
  // (30, 20) for `to`, the point (5, 5) becomes (75, 35).
  const Point a = from ? from->ClientOriginOnSurface() : Point{};
  const Point b = to ? to->ClientOriginOnSurface() : Point{};
  return p + a - b;
}

}  // namespace sys
