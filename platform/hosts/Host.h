#pragma once
// The one door to the outside: top-level surfaces, input, waiting and the clocks. The window
// system above sees only this interface; each platform implements it in a folder of its own.
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Icon.h"
#include "Region.h"
#include "Surface.h"
#include "TextRendering.h"

namespace sys {

// The dots per inch a setting or the desktop may give (a quarter to ten times the classic 96):
// anything else is taken for a mistake and not used.
constexpr int kMinScreenDpi = 24;
constexpr int kMaxScreenDpi = 960;

enum class MouseButton { Left, Right, Middle };

// How a top-level window is shown (the classic SW_* values it stands for are in the comments).
enum class ShowState {
  Normal,               // SW_SHOWNORMAL
  Maximized,            // SW_SHOWMAXIMIZED
  Minimized,            // SW_SHOWMINIMIZED
  MinimizedNoActivate,  // SW_SHOWMINNOACTIVE
};

struct HostMouseEvent {
  enum class Kind { Press, Release, Move, Wheel } kind = Kind::Move;
  MouseButton button = MouseButton::Left;  // for Press and Release
  Point pos;                               // in the top-level's client coordinates
  unsigned modifiers = 0;                  // sys::Modifier bits
  std::int64_t timeMs = 0;                 // on the host's monotonic clock
  // Wheel: notches turned, positive away from the user (or to the right when `horizontal`).
  int wheelNotches = 0;
  bool horizontal = false;
};

// When two presses of a button make a double click: the second comes within `timeMs` of the
// first and within `distance` pixels of it, across and down. The classic values are the default.
struct DoubleClickSettings {
  int timeMs = 500;
  int distance = 2;

  friend bool operator==(const DoubleClickSettings&, const DoubleClickSettings&) = default;
};

struct HostKeyEvent {
  bool down = true;
  int vk = 0;       // sys::VirtualKey, or the ASCII code of a digit or capital letter
  char32_t ch = 0;  // the character the key types in the current layout, 0 if none
  unsigned modifiers = 0;
  bool repeat = false;  // auto-repeat of a key already down
};

// The wall-clock time in the user's time zone (the fields of the classic SYSTEMTIME).
struct LocalDateTime {
  int year = 1601, month = 1, dayOfWeek = 1, day = 1;
  int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

// Receives what happens to one top-level window. Implemented by the window system.
class HostWindowListener {
 public:
  virtual ~HostWindowListener() = default;
  virtual void OnHostMouse(const HostMouseEvent& e) = 0;
  virtual void OnHostKey(const HostKeyEvent& e) = 0;
  virtual void OnHostCloseRequest() = 0;          // the window manager's close box
  virtual void OnHostResize(Size client) = 0;     // the client area took a new size
  virtual void OnHostExposed(const Rect& r) = 0;  // the host lost these pixels: present again
  virtual void OnHostActivate(bool active) = 0;   // keyboard focus came to or left the window
  virtual void OnHostShowState(ShowState s) = 0;  // minimized, restored or maximized by the user
};

struct HostWindowParams {
  Size outerSize;        // frame and caption included, as designed
  std::string caption;   // UTF-8
  std::string appTitle;  // what taskbars show: window class and icon name
  // The executable's file name, which launchers and window-manager rules know the program by:
  // the instance part of the window class (the title when empty).
  std::string appName;
  // The icon in each size it comes in (16, 32 and 48 pixels for the programs); empty for none.
  std::vector<IconImage> icons;
  // A dialog: fixed size, transient for the owner, and `outerSize` is its client area, as a box
  // lays itself out around its text.
  bool isMessageBox = false;
  Point position;  // used only when `hasPosition`
  bool hasPosition = false;
};

// Pixels a host lends a window's surface: rows `capacity.cx` pixels apart, `capacity.cy` of them.
struct LentMemory {
  std::uint32_t* pixels = nullptr;
  Size capacity;
};

class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // The client size the host gave the window (outer size less the frame).
  virtual Size ClientSize() const = 0;
  virtual void SetCaption(const std::string& utf8) = 0;
  // The icon in each size it comes in, for a window made before the icon was at hand.
  virtual void SetIcons(const std::vector<IconImage>& icons) { (void)icons; }
  virtual void Show(ShowState s) = 0;
  virtual void Hide() = 0;
  // Copies the damaged parts of `surface` (the whole client area) to the screen.
  virtual void Present(const Surface& surface, const Region& damage) = 0;
  // Memory for the window's surface that the host presents from without copying: `capacity`
  // (or, when that cannot be had, just `size`), holding what the memory lent before held as far as
  // both reach. Memory of that capacity lent before is lent again as it is. Valid until the next
  // call that gives other memory, or the window's end; no pixels when the host has none to lend,
  // and then what it lent before stays valid.
  virtual LentMemory LendSurfaceMemory(Size size, Size capacity) {
    (void)size;
    (void)capacity;
    return {};
  }
  // Called before drawing into lent memory: returns once the screen no longer reads it.
  virtual void BeforeDrawing() {}
  // Where the client area's top-left corner lies on the screen, as far as the host knows (a
  // Wayland client is never told: the corner is then the screen's).
  virtual Point ScreenOrigin() const { return {}; }
};

class Host {
 public:
  virtual ~Host() = default;
  virtual const char* Name() const = 0;
  virtual std::unique_ptr<HostWindow> CreateTopLevel(const HostWindowParams& params,
                                                     HostWindowListener& listener) = 0;
  // Delivers waiting host events to their listeners. If there are none, waits up to `timeoutMs`
  // (negative: without limit) for one. Returns whether anything was delivered.
  virtual bool WaitEvents(int timeoutMs) = 0;
  // Monotonic milliseconds since an arbitrary start.
  virtual std::int64_t NowMs() = 0;
  virtual LocalDateTime LocalTime() = 0;
  virtual int ScreenDpi() = 0;
  virtual Size ScreenSize() = 0;
  // The desktop's text settings (smoothing, hinting, subpixel order), as they stand now; asked
  // again after each setting change.
  virtual TextRendering TextRenderingSettings() { return {}; }
  // The desktop's double-click time and distance, as they stand now.
  virtual DoubleClickSettings DoubleClick() { return {}; }
  // The process's exit code once its window has closed: 0, unless the host failed at a task of its
  // own.
  virtual int ExitCode() const { return 0; }
  // Why the host lost the desktop (the connection to the display broke), or empty while it has
  // it.
  virtual std::string ConnectionLost() const { return {}; }
  // Whether the system has a timer to give; a host may say no, as a system out of timers does.
  virtual bool TimerAvailable() const { return true; }
  // System-wide news: a setting changed (WM_WININICHANGE), or the taskbar was made anew
  // ("TaskbarCreated"). The window system installs the handlers and tells every top-level window.
  void SetSystemHandlers(std::function<void()> settingChanged,
                         std::function<void()> taskbarCreated) {
    settingChanged_ = std::move(settingChanged);
    taskbarCreated_ = std::move(taskbarCreated);
  }
  // The user's session ends (a logout, a shutdown): the window system ends the program at once.
  void SetSessionEndHandler(std::function<void()> sessionEnded) {
    sessionEnded_ = std::move(sessionEnded);
  }
  // The accessibility bus's address as the desktop publishes it beside the display (on X11 the
  // root window's AT_SPI_BUS), or empty. Asks the display: for when accessibility is on.
  virtual std::string AccessibilityBusAddress() { return {}; }
  // A note of every message box shown. Its text also goes to standard error, for a user at a
  // terminal and for one whose box cannot draw text for want of fonts.
  virtual void OnMessageBox(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  // Descriptors the window system has each wait poll besides the host's own, for modules above
  // it (the accessibility bus): a wait ends, returning true, once one of them is ready, with what
  // came in its `revents`. Empty unless something watches; a negative descriptor is skipped.
  std::vector<pollfd>& WatchedDescriptors() { return watched_; }

 protected:
  void SettingChanged() {
    if (settingChanged_) settingChanged_();
  }
  void TaskbarCreated() {
    if (taskbarCreated_) taskbarCreated_();
  }
  void SessionEnded() {
    if (sessionEnded_) sessionEnded_();
  }

 private:
  std::function<void()> settingChanged_;
  std::function<void()> taskbarCreated_;
  std::function<void()> sessionEnded_;
  std::vector<pollfd> watched_;
};

}  // namespace sys
