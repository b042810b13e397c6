/*
 * Connects the program to a Wayland compositor, makes its windows and delivers its events. Create
 * loads the library and connects, and Start binds the globals that the windows then share. After
 * that WaitEvents drives everything: it dispatches events to the listeners, lets windows commit
 * what they held back, and sleeps in poll when nothing is due. The list of windows holds plain
 * pointers, which CreateTopLevel adds and Forget removes. A lost connection asks the windows to
 * close, and a further wait throws.
 */
#include "WaylandHost.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "PosixLocalTime.h"
#include "SessionEndWatch.h"
#include "WatchedPoll.h"
#include "WaylandClientLibrary.h"
#include "WaylandGlobals.h"
#include "WaylandOutputs.h"
#include "WaylandSeat.h"
#include "WaylandWindow.h"
#include "WaylandWindowMenu.h"

namespace sys {

namespace wayland {

namespace {

// Unaffected by changes to the wall clock, so deadlines hold: 5 s and 250000000 ns give 5250.
std::int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Used only in messages, as the connection itself is made with a null name. An empty variable
// counts as unset.
std::string DisplayName() {
  if (const char* v = std::getenv("WAYLAND_DISPLAY"); v && *v) return v;
  if (const char* v = std::getenv("WAYLAND_SOCKET"); v && *v) return std::string("socket ") + v;
  return "wayland-0";
}

class WlHost final : public sys::Host, public WindowContext {
 public:
  static std::unique_ptr<sys::Host> Create(std::string& error);
  ~WlHost() override;

  const char* Name() const override { return "wayland"; }
  std::unique_ptr<HostWindow> CreateTopLevel(const HostWindowParams& params,
                                             HostWindowListener& listener) override;
  bool WaitEvents(int timeoutMs) override;
  std::int64_t NowMs() override { return MonotonicMs(); }
  LocalDateTime LocalTime() override { return RealLocalTime(); }
  int ScreenDpi() override { return scale.Dpi(); }
  Size ScreenSize() override { return outputs_.ScreenSize(); }
  std::string ConnectionLost() const override { return lostMessage_; }

  void Forget(Window* window) override;
  void OnWindowMenu(Window& window, Point at, std::uint32_t serial) override;

 private:
  explicit WlHost(wl_display* display, std::string name) : name_(std::move(name)) {
    g_.display = display;
    globals = &g_;
  }
  bool Start(std::string& error);
  bool Lost();
  void Global(wl_registry* registry, std::uint32_t id, const char* interface,
              std::uint32_t version);
  void FlushWindows();
  // Dispatches the events read; `news` becomes true when one was more than a buffer's release.
  int DispatchPending(bool& news);

  static const wl_registry_listener kRegistryListener;
  static const xdg_wm_base_listener kWmBaseListener;

  std::string name_;
  Globals g_;
  wl_registry* registry_ = nullptr;
  // 0 until a seat is announced; later seats are ignored.
  std::uint32_t seatId_ = 0;
  std::uint32_t seatVersion_ = 0;
  Outputs outputs_;
  std::unique_ptr<Seat> seat_;
  SessionEndWatch sessionEnd_;
  std::vector<Window*> windows_;  // in creation order: the first is the main window
  std::unique_ptr<WindowMenu> menu_;
  // Set by Lost and never cleared: the host cannot reconnect.
  bool connectionLost_ = false;
  std::string lostMessage_;
};

// Binding above the offered version is a protocol error, and binding above `wanted` could bring
// events the listeners have no entry for. Offered 6 and wanted 4 binds 4; offered 1 and wanted 2
// binds 1.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t id, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, id, interface, std::min(offered, wanted)));
}

void WlHost::Global(wl_registry* registry, std::uint32_t id, const char* interface,
                    std::uint32_t version) {
  const std::string_view name = interface;
  // An older compositor global is left unbound, which Start then reports as missing.
  if (name == wl_compositor_interface.name && version >= 4) {
    g_.compositor = Bind<wl_compositor>(registry, id, &wl_compositor_interface, version, 4);
  } else if (name == wl_shm_interface.name) {
    g_.shm = Bind<wl_shm>(registry, id, &wl_shm_interface, version, 1);
  } else if (name == xdg_wm_base_interface.name) {
    g_.wmBase = Bind<xdg_wm_base>(registry, id, &xdg_wm_base_interface, version, 4);
    // Added at once, since the compositor may ping at any time after the bind.
    xdg_wm_base_add_listener(g_.wmBase, &kWmBaseListener, this);
  } else if (name == wl_seat_interface.name && !seatId_) {
    // Bound once the compositor and shm are: its abilities come with the outputs' scales.
    seatId_ = id;
    seatVersion_ = version;
  } else if (name == wl_output_interface.name) {
    outputs_.Add(Bind<wl_output>(registry, id, &wl_output_interface, version, 2));
  } else if (name == zxdg_output_manager_v1_interface.name) {
    outputs_.SetManager(
        Bind<zxdg_output_manager_v1>(registry, id, &zxdg_output_manager_v1_interface, version, 2));
  } else if (name == zxdg_decoration_manager_v1_interface.name) {
    g_.decorations = Bind<zxdg_decoration_manager_v1>(
        registry, id, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (name == xdg_activation_v1_interface.name) {
    g_.activation = Bind<xdg_activation_v1>(registry, id, &xdg_activation_v1_interface, version, 1);
  } else if (name == wp_viewporter_interface.name) {
    g_.viewporter = Bind<wp_viewporter>(registry, id, &wp_viewporter_interface, version, 1);
  } else if (name == wp_fractional_scale_manager_v1_interface.name) {
    g_.fractionalScale = Bind<wp_fractional_scale_manager_v1>(
        registry, id, &wp_fractional_scale_manager_v1_interface, version, 1);
  }
}

const wl_registry_listener WlHost::kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t id, const char* interface,
       std::uint32_t version) {
      static_cast<WlHost*>(data)->Global(registry, id, interface, version);
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

// A client that leaves pings unanswered may be treated as hung by the compositor.
const xdg_wm_base_listener WlHost::kWmBaseListener = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

std::unique_ptr<sys::Host> WlHost::Create(std::string& error) {
  const std::string name = DisplayName();
  // Called ahead of wl_display_connect, which would lose the reason for a failed load.
  if (!LoadClientLibrary(error)) {
    error = "cannot use the Wayland compositor \"" + name + "\": " + error;
    return nullptr;
  }
  // WAYLAND_DISPLAY and WAYLAND_SOCKET are read by the library itself.
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    error = "cannot connect to the Wayland compositor \"" + name + "\": " + std::strerror(errno);
    return nullptr;
  }
  // From here the host owns the display, so a failed Start disconnects it through the destructor.
  std::unique_ptr<WlHost> host(new WlHost(display, name));
  if (!host->Start(error)) {
    error = "cannot use the Wayland compositor \"" + name + "\": " + error;
    return nullptr;
  }
  return host;
}

bool WlHost::Start(std::string& error) {
  registry_ = wl_display_get_registry(g_.display);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The listener runs inside this call: once it returns, Global has seen the globals the
  // compositor announced, and the checks below can tell what is missing.
  if (wl_display_roundtrip(g_.display) < 0) {
    error = "the connection broke at start";
    return false;
  }
  if (!g_.compositor) {
    error = "it has no wl_compositor of version 4";
    return false;
  }
  if (!g_.shm) {
    error = "it has no wl_shm";
    return false;
  }
  if (!g_.wmBase) {
    error = "it has no xdg_wm_base";
    return false;
  }
  if (seatId_) g_.seat = Bind<wl_seat>(registry_, seatId_, &wl_seat_interface, seatVersion_, 7);
  if (g_.seat) seat_ = std::make_unique<Seat>(g_.seat, g_.compositor, g_.shm, MonotonicMs);
  // A plain pointer to what seat_ owns, null when the compositor has no seat.
  seat = seat_.get();
  // One more round trip brings what binding brought: the outputs' scales and sizes, the seat's
  // abilities. (A surface made to ask the compositor's preferred scale would be told 1 by some,
  // before it is shown on an output.)
  if (wl_display_roundtrip(g_.display) < 0) {
    error = "the connection broke at start";
    return false;
  }
  // A fractional scale takes both protocols: one tells the scale, the other shows a buffer at a
  // size that is no whole multiple of the surface's.
  scale = outputs_.Scale(g_.fractionalScale && g_.viewporter);
  if (seat_) seat_->SetScale(scale);
  if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"); token && *token) {
    activationToken = token;
    // Children started later must not use it again.
    unsetenv("XDG_ACTIVATION_TOKEN");
  }
  return true;
}

// Also runs after a failed Start, hence the null tests. The menu and the seat were made with the
// globals, so they go before them, and the connection goes last because each proxy needs it.
WlHost::~WlHost() {
  menu_.reset();
  seat_.reset();
  if (g_.decorations) zxdg_decoration_manager_v1_destroy(g_.decorations);
  if (g_.activation) xdg_activation_v1_destroy(g_.activation);
  if (g_.viewporter) wp_viewporter_destroy(g_.viewporter);
  if (g_.fractionalScale) wp_fractional_scale_manager_v1_destroy(g_.fractionalScale);
  if (g_.wmBase) xdg_wm_base_destroy(g_.wmBase);
  if (g_.shm) wl_shm_destroy(g_.shm);
  if (g_.compositor) wl_compositor_destroy(g_.compositor);
  outputs_.Clear();
  if (registry_) wl_registry_destroy(registry_);
  // The destroy requests above are only buffered until this sends them.
  wl_display_flush(g_.display);
  wl_display_disconnect(g_.display);
}

std::unique_ptr<HostWindow> WlHost::CreateTopLevel(const HostWindowParams& params,
                                                   HostWindowListener& listener) {
  Window* parent = nullptr;
  // A message box gets the oldest window that is not itself a message box as its parent, or none
  // if there is no such window.
  if (params.isMessageBox) {
    const auto it = std::find_if(windows_.begin(), windows_.end(),
                                 [](const Window* w) { return !w->IsMessageBox(); });
    if (it != windows_.end()) parent = *it;
  }
  auto window = std::make_unique<Window>(*this, params, listener, parent);
  // The caller owns the window; this pointer is valid only until Forget takes it out.
  windows_.push_back(window.get());
  return window;
}

void WlHost::Forget(Window* window) {
  std::erase(windows_, window);
  // The menu may hang from the window that is going, so it closes whichever window that is.
  if (menu_) menu_.reset();
}

void WlHost::OnWindowMenu(Window& window, Point at, std::uint32_t serial) {
  if (!window.XdgSurface()) return;
  // Reset before the new menu is built, since the assignment alone would have both exist for a
  // moment.
  menu_.reset();
  menu_ = std::make_unique<WindowMenu>(
      g_, seat_.get(), window.XdgSurface(), window.Scale(), ClassicWindowMenu(window.Frame()), at,
      serial,
      [this, &window](WindowMenuItem item, std::uint32_t s) {
        // The window may be gone by the time an item is chosen, so its address is looked up before
        // it is used.
        if (std::find(windows_.begin(), windows_.end(), &window) != windows_.end())
          window.DoMenuItem(item, s);
      },
      [this] { menu_.reset(); });
}

int WlHost::DispatchPending(bool& news) {
  const std::uint64_t releases = g_.bufferReleases;
  const int n = wl_display_dispatch_pending(g_.display);
  // With 3 events dispatched and 2 releases counted, one was something else and `news` is set;
  // with 2 and 2 it is left as it was. It is never set to false, so a caller can gather it over
  // several calls.
  if (n > 0 && static_cast<std::uint64_t>(n) > g_.bufferReleases - releases) news = true;
  return n;
}

// What the windows commit here stays in the connection's buffer until wl_display_flush, which
// WaitEvents calls right after or before it next sleeps.
void WlHost::FlushWindows() {
  // A buffer released meanwhile lets a window commit what waited for one.
  const std::vector<Window*> windows = windows_;
  for (Window* w : windows) w->Flush();
}

// Returns true, so that WaitEvents can return the result directly as news for its caller.
bool WlHost::Lost() {
  connectionLost_ = true;
  lostMessage_ = "the connection to the Wayland compositor \"" + name_ + "\" was lost";
  // EPIPE and ECONNRESET say no more than that the other end went, which the message already
  // tells; another code, such as EPROTO, is added to it.
  if (const int code = wl_display_get_error(g_.display);
      code && code != EPIPE && code != ECONNRESET)
    lostMessage_ += std::string(": ") + std::strerror(code);
  // With no window to ask to close, the exception is the only way left to report the loss.
  if (windows_.empty()) throw std::runtime_error(lostMessage_);
  const std::vector<Window*> windows = windows_;
  for (Window* w : windows) {
    // RequestClose may end this window or others. The loop walks a copy, and a pointer no longer
    // in windows_ is skipped.
    if (std::find(windows_.begin(), windows_.end(), w) != windows_.end()) w->RequestClose();
  }
  return true;
}

// Returns true once something was delivered and false when the time is up. A negative timeout
// waits without limit, and 0 only takes what is there.
bool WlHost::WaitEvents(int timeoutMs) {
  if (connectionLost_) throw std::runtime_error(lostMessage_);
  if (sessionEnd_.Take()) {
    SessionEnded();
    return true;
  }
  // Idle after the first frame: the keymap is read now rather than at the first key.
  if (timeoutMs != 0 && g_.frameShown && seat_) seat_->ReadKeymap();
  wl_display* d = g_.display;
  // Fixed once, so passes that bring only buffer releases do not lengthen the wait: of 100 ms, a
  // wake at 40 leaves 60. With a negative timeout it is not used.
  const std::int64_t deadline = MonotonicMs() + timeoutMs;
  for (;;) {
    bool delivered = false;
    // Events already read wait in the queue, where poll cannot see them: they go first.
    while (wl_display_prepare_read(d) != 0) {
      // wl_display_prepare_read fails while events are queued, so they are dispatched until it
      // succeeds. On a failure here no read is pending, so there is none to cancel.
      const int n = DispatchPending(delivered);
      if (n < 0) return Lost();
    }
    if (seat_ && seat_->DeliverRepeats()) delivered = true;
    if (delivered) {
      // A prepared read must be ended on each way out, by reading or by cancelling.
      wl_display_cancel_read(d);
      FlushWindows();
      wl_display_flush(d);
      return true;
    }
    bool writeBlocked = false;
    // Requests go out before the sleep, or the compositor could not answer them. EAGAIN means the
    // socket is full: the rest stays buffered, poll also watches for room to write, and the next
    // pass flushes again.
    if (wl_display_flush(d) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(d);
        return Lost();
      }
      writeBlocked = true;
    }
    int wait = -1;
    const std::int64_t now = MonotonicMs();
    if (timeoutMs >= 0) wait = static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    if (seat_ && seat_->RepeatDueMs() >= 0) {
      const int repeatWait =
          static_cast<int>(std::max<std::int64_t>(0, seat_->RepeatDueMs() - now));
      // The sooner of the two, where -1 stands for no limit and must not win as the smaller
      // number: 500 and 30 give 30, and so do -1 and 30.
      wait = wait < 0 ? repeatWait : std::min(wait, repeatWait);
    }
    pollfd pfds[2] = {
        {wl_display_get_fd(d), static_cast<short>(POLLIN | (writeBlocked ? POLLOUT : 0)), 0},
        {sessionEnd_.Descriptor(), POLLIN, 0}};
    bool watchedReady = false;
    // Without a session descriptor only the first entry is passed.
    const int ready =
        PollWithWatched(pfds, pfds[1].fd >= 0 ? 2 : 1, WatchedDescriptors(), wait, watchedReady);
    // A signal's EINTR is no loss: the read is cancelled below and the loop goes on.
    if (ready < 0 && errno != EINTR) {
      wl_display_cancel_read(d);
      return Lost();
    }
    if (ready > 0 && (pfds[0].revents & POLLIN)) {
      // This ends the prepared read even when it fails, so no cancel follows. Input is tried
      // before the error flags, so that events sent just before a hang-up are still read.
      if (wl_display_read_events(d) < 0) return Lost();
    } else {
      wl_display_cancel_read(d);
      if (ready > 0 && (pfds[0].revents & (POLLERR | POLLHUP | POLLNVAL))) return Lost();
    }
    if (sessionEnd_.Take()) {
      SessionEnded();
      return true;
    }
    bool newsDelivered = false;
    // Reading only queued the events; this runs their listeners.
    const int n = DispatchPending(newsDelivered);
    if (n < 0) return Lost();
    // Kept in a variable so that due repeats are delivered even when there was other news, which a
    // test inside the condition below would skip.
    const bool repeated = seat_ && seat_->DeliverRepeats();
    if (newsDelivered || repeated || watchedReady) {
      FlushWindows();
      wl_display_flush(d);
      return true;
    }
    // Only buffers came back: what waited for one goes, and the wait goes on.
    if (n > 0) FlushWindows();
    // Tested last, so that even a timeout of 0 gets one full pass over the socket.
    if (timeoutMs >= 0 && MonotonicMs() >= deadline) return false;
  }
}

}  // namespace

}  // namespace wayland

// The one way to a Wayland host from outside, as the class is in an unnamed namespace.
std::unique_ptr<Host> CreateWaylandHost(std::string& error) {
  return wayland::WlHost::Create(error);
}

}  // namespace sys
