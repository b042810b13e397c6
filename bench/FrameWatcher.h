#pragma once
// Sees a program's first frame from the outside. The runner's own connection watches the root
// for new top-level windows and asks DAMAGE to be told of every change of their contents; after
// each change it reads one probe pixel that only the program's drawing produces.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace bench {

using Clock = std::chrono::steady_clock;

// A pixel of the window, in its own coordinates, and the colour it has once the frame is there.
struct Probe {
  int x = 0;
  int y = 0;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

// Reads "X,Y=RRGGBB"; empty if the text is not of that form.
std::optional<Probe> ParseProbe(const std::string& text);

// The changes of the program's window seen during an idle interval.
struct Repaints {
  long notifications = 0;  // DAMAGE notifications, as they arrived
  long frames = 0;         // bursts of them: one presented frame each
};

// Notifications closer together than this belong to one frame. A frame is one or a few put
// requests sent within microseconds; a timer-driven repaint comes a second after the last.
constexpr std::chrono::milliseconds kFrameGap{50};

class FrameWatcher {
 public:
  // Connects to $DISPLAY; throws std::runtime_error without a server or without DAMAGE.
  FrameWatcher();
  ~FrameWatcher();
  FrameWatcher(const FrameWatcher&) = delete;
  FrameWatcher& operator=(const FrameWatcher&) = delete;

  enum class Outcome { Frame, Timeout, ProcessExited };

  // Makes the server's queue empty and forgets the windows seen so far, so that the next
  // program's windows are the only ones watched.
  void Forget();
  // Waits until a top-level window shows `probe`, until `deadline`, or until `exitFd` (a pidfd)
  // becomes readable.
  Outcome WaitForFrame(const Probe& probe, Clock::time_point deadline, int exitFd);
  xcb_window_t FrameWindow() const { return frameWindow_; }
  // When the reply that showed the probe arrived.
  Clock::time_point FrameTime() const { return frameTime_; }
  // Services the connection without touching the program until `deadline`, counting the
  // repaints of the frame window; returns false if the process exited before.
  bool Idle(Clock::time_point deadline, int exitFd);
  // What the last Idle saw. Notifications that trail the first frame by less than kFrameGap
  // belong to it and are not counted.
  const Repaints& IdleRepaints() const { return repaints_; }
  // Resizes the window to width x height through the runner's own connection, as a window
  // manager does while the user drags an edge, and waits until the window shows `pixel` (a pixel
  // the new size uncovered, once the program has painted it), until `deadline`, or until
  // `exitFd` becomes readable.
  Outcome ResizeAndWait(xcb_window_t window, int width, int height, const Probe& pixel,
                        Clock::time_point deadline, int exitFd);
  // The first key whose core mapping has `keysym`, 0 if none has.
  xcb_keycode_t Keycode(std::uint32_t keysym);
  // Gives the window the keyboard focus, as a window manager does when it is activated.
  void Focus(xcb_window_t window);
  // Presses and releases `key` through XTEST in one flush and waits until the window shows
  // `pixel`, until `deadline`, or until `exitFd` becomes readable. Throws std::runtime_error
  // without XTEST.
  Outcome PressKeyAndWait(xcb_window_t window, xcb_keycode_t key, const Probe& pixel,
                          Clock::time_point deadline, int exitFd);
  // Moves the pointer to (x, y) of the window and presses and releases the first button there
  // through XTEST in one flush, then waits as PressKeyAndWait does. Throws std::runtime_error
  // without XTEST.
  Outcome ClickAndWait(xcb_window_t window, int x, int y, const Probe& pixel,
                       Clock::time_point deadline, int exitFd);
  // When the reply that showed the pixel ResizeAndWait, PressKeyAndWait or ClickAndWait waited
  // for arrived.
  Clock::time_point AwaitedTime() const { return awaitedTime_; }
  // Moves the window's top-left corner to (x, y) of the root, as a window manager does.
  void Move(xcb_window_t window, int x, int y);
  // Asks the window's owner to close it, as a window manager's close box does.
  void RequestClose(xcb_window_t window);
  // What the probe pixel shows in each mapped window, for the report of a missing frame.
  std::string DescribeProbe(const Probe& probe);

 private:
  struct Watched {
    xcb_damage_damage_t damage = 0;
    bool mapped = false;
  };

  void Handle(xcb_generic_event_t* event);
  void Check(xcb_window_t window);
  void CountDamage(Clock::time_point when);
  // The colour at the probe, or empty if the window cannot be read (unmapped, too small).
  std::optional<std::uint32_t> ReadPixel(xcb_window_t window, int x, int y);
  // Handles queued events, then waits for more until the deadline; stops early when `exitFd`
  // is readable or `stop` holds. Returns false if the process exited.
  template <typename Stop>
  bool Pump(Clock::time_point deadline, int exitFd, Stop stop);

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t damageEventBase_ = 0;
  xcb_atom_t wmProtocols_ = 0;
  xcb_atom_t wmDeleteWindow_ = 0;
  std::unordered_map<xcb_window_t, Watched> windows_;
  std::optional<Probe> probe_;
  xcb_window_t frameWindow_ = 0;
  // Sends what `send` writes and waits until the window shows the pixel.
  template <typename Send>
  Outcome AwaitPixel(xcb_window_t window, const Probe& pixel, Clock::time_point deadline,
                     int exitFd, Send send);
  // The window and pixel ResizeAndWait or PressKeyAndWait waits for, and whether it showed.
  xcb_window_t awaitedWindow_ = 0;
  std::optional<Probe> awaitedPixel_;
  bool awaitedShown_ = false;
  Clock::time_point awaitedTime_;
  Clock::time_point frameTime_;
  bool countingRepaints_ = false;
  Repaints repaints_;
  Clock::time_point lastDamage_;
};

}  // namespace bench
