#pragma once
// The window system: the window tree, the one message queue and its loop, timers, capture, focus
// and activation, invalidation and painting. Offered through the classic calls below; the state
// lives in one WindowSystem object, the process's own.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DescriptorWatch.h"
#include "Host.h"
#include "Window.h"

namespace sys {

namespace access {
class StateWatch;
}

enum ShowCommand : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOWNOACTIVATE = 4,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_SHOWMINNOACTIVE = 7,
  SW_SHOWNA = 8,
  SW_RESTORE = 9,
};

struct CreateParams {
  Window* parent = nullptr;  // null: a top-level window
  Window* owner = nullptr;   // top-level windows: the owning window
  unsigned style = 0;
  // Child windows: the rectangle in the parent's client coordinates. Top-level windows: the
  // width and height are the outer size; the host decides the client size and the place.
  Rect rect;
  Insets nonClient;
  std::string text;
  WindowProc proc;
  void* userData = nullptr;
  bool isMessageBox = false;
  // A top-level window that is never shown and has no host window: it only hears messages.
  bool messageOnly = false;
};

class WindowSystem {
 public:
  // Chooses the host from the environment (CLASSIC_HOST=x11 or headless; default x11). Returns
  // false with a message when no host can be had (no display).
  static bool Initialize(std::string& error);
  static void Initialize(std::unique_ptr<Host> host);
  static void Shutdown();
  static WindowSystem& Get();
  static bool IsInitialized();

  Host& TheHost() { return *host_; }

  // The application every top-level window belongs to, as the desktop shows it: the title
  // (taskbar buttons, window classes and rules), the executable's name (launchers and rules: the
  // running executable's file name) and the icon in its sizes. Message boxes carry them too, also
  // one shown before any other window.
  void SetApplicationTitle(std::string title) { appTitle_ = std::move(title); }
  // The icon may come once windows are up: they show it from then on.
  void SetApplicationIcon(std::vector<IconImage> icons);

  // Tree.
  Window* Create(const CreateParams& p);
  void Destroy(Window* w);
  // `w` will be destroyed once its owner has let go of what lies in it: the windows destroyed
  // inside it meanwhile repaint nothing of it.
  void BeginDestroy(Window* w);
  void Show(Window* w, int cmd);
  void Move(Window* w, const Rect& r);
  void PlaceAbove(Window* w, Window* sibling);  // null sibling: to the bottom
  void BringToTop(Window* w);
  void Enable(Window* w, bool enabled);
  void SetText(Window* w, std::string text);
  void SetNonClient(Window* w, const Insets& insets);
  const std::vector<Window*>& TopLevels() const { return topLevels_; }

  // Painting.
  void Invalidate(Window* w, const Rect* r);
  void InvalidateNonClient(Window* w);
  void InvalidateAll();  // every window, non-client areas included
  // The part of `w`'s window rectangle not hidden by ancestors, siblings above or children, in
  // surface coordinates; with `clientOnly`, only the client area.
  Region VisibleRegion(const Window* w, bool clientOnly) const;
  // The part of `w`'s window rectangle that ancestors and siblings above leave, its children's
  // part included, in surface coordinates.
  Region ExposedRegion(const Window* w) const;
  void Update(Window* w);  // paints w's invalid parts now

  // Messages.
  std::intptr_t Send(Window* w, Message& m);
  void Post(Window* w, Message m);
  void PostQuit(int code);
  bool Get(Message& m);   // waits; false on WM_QUIT
  bool Peek(Message& m);  // never waits; false when nothing is ready
  void Translate(const Message& m);
  void Dispatch(Message& m);
  void DefaultProc(Message& m);
  bool QuitPosted() const { return quitPosted_; }
  // Work the first frame does not need: `task` runs once, the next time the loop has nothing to
  // do and would wait (at the start, with the first frame out). What it throws ends the loop's
  // wait as a failure to take a message does.
  void RunWhenIdle(std::function<void()> task);
  void Broadcast(Message m);  // sends to every top-level window
  // The user's session ends: every top-level window hears WM_ENDSESSION before any input that
  // waits, and the loop ends with exit code 0 once the queue is handled.
  void EndSession();
  unsigned RegisterMessage(std::string_view name);

  // Timers.
  // Returns 0 when the host has no timer to give.
  unsigned SetTimer(Window* w, unsigned id, unsigned ms);
  bool KillTimer(Window* w, unsigned id);

  // Input state. A press under way ends with the focus and with the activation: a window that
  // loses the focus while it holds the mouse loses the mouse after WM_KILLFOCUS, and a top-level
  // window deactivated takes the mouse from whatever inside it holds it (WM_CAPTURECHANGED).
  Window* Focus() const { return focus_; }
  Window* SetFocusTo(Window* w);
  Window* Active() const { return active_; }
  void Activate(Window* topLevel, bool active);
  Window* Capture() const { return capture_; }
  Window* SetCaptureTo(Window* w);
  void ReleaseCaptureNow();

  std::int64_t NowMs() { return host_->NowMs(); }

  // Descriptors the loop waits on for modules above (DescriptorWatch.h).
  void Watch(DescriptorWatch& watch);
  void StopWatching(DescriptorWatch& watch);

 private:
  friend class TopLevelListener;
  WindowSystem() = default;

  struct TimerKey {
    Window* window;
    unsigned id;
    auto operator<=>(const TimerKey&) const = default;
  };
  struct TimerState {
    unsigned interval;
    std::int64_t due;
    // Its WM_TIMER is being handled now: it is not due again before the handler returns, so that
    // a handler waiting in a modal loop (an error box) is not run inside it.
    bool running = false;
  };

  // Show's work; `watch` tells an assistive technology what it changed, once it is done or
  // before a window shown is activated.
  void ShowNow(Window* w, int cmd, access::StateWatch& watch);
  bool NextReady(Message& m);
  bool TakeDueTimer(Message& m);
  bool TakePaint(Message& m);
  // Lists the windows waiting for paint, parents first, as TakePaint hands them out.
  void ListWindowsToPaint();
  void PaintWindow(Window* w);
  void PresentDamage();
  int MsUntilNextTimer();
  // Gives the host the watched descriptors for the next wait; returns `timeoutMs` shortened to
  // the first watch's time limit.
  int PrepareWatches(int timeoutMs);
  // Calls the watches whose descriptor became ready or whose time ran out in the wait; returns
  // whether it called one.
  bool RunWatches();
  // Waits on the host up to `timeoutMs`, with the watched descriptors, and serves those; returns
  // whether a watch was called.
  bool WaitHost(int timeoutMs);
  // Runs the tasks waiting for an idle moment; false when there were none.
  bool RunIdleTasks();
  void InvalidateSurfaceArea(Window* topLevel, const Rect& surfaceRect);
  // The same for every rectangle of `area`, in one walk of the tree.
  void InvalidateSurfaceRegion(Window* topLevel, const Region& area);
  void DropWindowReferences(Window* w);
  // Gives a top-level window a surface of `size`: memory the host lends, or pixels of its own.
  // False, with the surface as it was, when neither can be had.
  bool AttachSurface(Window* top, Size size, bool newWindow);

  // A queued message. Input from the host waits as it came, with the top-level window it came
  // to, and is given its target only when it is taken from the queue: a press before it may
  // have set the capture or moved the focus meanwhile.
  struct Queued {
    enum class Kind { Ready, Mouse, Key, Close } kind = Kind::Ready;
    Message message;  // Ready: the message; input: `window` is the top-level, `keyState` set
    HostMouseEvent mouse;
    HostKeyEvent key;
  };

  // Input from hosts.
  void OnMouse(Window* top, const HostMouseEvent& e);
  void OnKey(Window* top, const HostKeyEvent& e);
  void OnCloseRequest(Window* top);
  void OnResize(Window* top, Size client);
  Window* HitTest(Window* top, Point surfacePoint);
  // Turn queued input into the message for its target as things stand now; false when the
  // input goes to no window.
  bool ResolveMouse(const Queued& q, Message& m);
  bool ResolveKey(const Queued& q, Message& m);
  bool ResolveClose(const Queued& q, Message& m);
  // Whether `w` hears input now: the one place where input for disabled windows is dropped.
  static bool TakesInput(const Window* w);
  // Tells `old` it lost the focus to `next` (may be null); a press it held ends with it.
  void KillFocus(Window* old, Window* next);
  bool IsLiveTopLevel(const Window* top) const;

  std::unique_ptr<Host> host_;
  std::string appTitle_;
  std::string appName_;
  std::vector<IconImage> appIcons_;
  std::vector<Window*> topLevels_;
  std::deque<Queued> queue_;
  std::map<TimerKey, TimerState> timers_;
  std::map<std::string, unsigned> registered_;
  // The windows to paint as one walk over the tree found them, and the next to hand out: painting
  // one after the other costs one walk, not one each. A walk is due again only once something
  // may have come to need paint (an invalidation, a window shown, a show state changed).
  std::vector<Window*> paintOrder_;
  // The walk's windows still to visit, kept between walks so that a walk allocates nothing.
  std::vector<Window*> paintWalk_;
  std::size_t paintNext_ = 0;
  bool paintWalkNeeded_ = true;
  bool quitPosted_ = false;
  int quitCode_ = 0;
  Window* focus_ = nullptr;
  Window* active_ = nullptr;
  Window* capture_ = nullptr;
  std::uint64_t captureChanges_ = 0;  // counts every change of capture_
  struct WatchState {
    DescriptorWatch* watch;
    std::int64_t dueMs;  // on the steady clock; -1 for no limit
  };
  std::vector<WatchState> watches_;
  std::vector<std::function<void()>> idleTasks_;
  // Double-click detection.
  Window* lastClickWindow_ = nullptr;
  unsigned lastClickButton_ = 0;
  std::int64_t lastClickTime_ = -1000000;
  Point lastClickPos_;
  unsigned buttonsDown_ = 0;
};

// The classic calls.
HWND CreateWindowEx(const CreateParams& p);
void DestroyWindow(HWND w);
void BeginDestroyWindow(HWND w);
bool ShowWindow(HWND w, int cmd);
void MoveWindow(HWND w, int x, int y, int width, int height);
void EnableWindow(HWND w, bool enable);
bool IsWindowVisible(HWND w);
bool IsWindowEnabled(HWND w);
void SetWindowTextA(HWND w, std::string text);
void InvalidateRect(HWND w, const Rect* r);
void UpdateWindow(HWND w);
std::intptr_t SendMessageA(HWND w, Message& m);
void PostMessageA(HWND w, Message m);
void PostQuitMessage(int code);
bool GetMessageA(Message& m);
bool PeekMessageA(Message& m);
void TranslateMessage(const Message& m);
void DispatchMessageA(Message& m);
void DefWindowProcA(Message& m);
unsigned RegisterWindowMessageA(std::string_view name);
unsigned SetTimer(HWND w, unsigned id, unsigned ms);
bool KillTimer(HWND w, unsigned id);
HWND SetFocus(HWND w);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetCapture(HWND w);
bool ReleaseCapture();
HWND GetCapture();
std::int64_t GetTickCount();
int GetDoubleClickTime();
// Converts a point from `from`'s client coordinates to `to`'s.
Point MapWindowPoint(HWND from, HWND to, Point p);

}  // namespace sys
