#pragma once
// A top-level desktop window: its properties for the window manager, showing and hiding, and
// the events addressed to it, turned into listener calls.
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Host.h"
#include "X11Display.h"
#include "X11Presenter.h"
#include "X11Sync.h"
#include "X11UserTime.h"

namespace sys::x11 {

// Where windows announce their end, so that late events for them are dropped.
class WindowRegistry {
 public:
  virtual void Forget(xcb_window_t id) = 0;

 protected:
  ~WindowRegistry() = default;
};

class Window : public HostWindow {
 public:
  // The frame the window system designs for, until the window manager reports its own.
  static constexpr Size kDesignFrame{8, 34};

  // `transientFor` is the window a message box belongs to, or XCB_NONE.
  Window(Display& display, WindowRegistry& registry, const HostWindowParams& params,
         HostWindowListener& listener, xcb_window_t transientFor);
  ~Window() override;

  xcb_window_t Id() const { return id_; }
  bool IsMessageBox() const { return isMessageBox_; }

  Size ClientSize() const override { return client_; }
  void SetCaption(const std::string& utf8) override;
  void SetIcons(const std::vector<IconImage>& icons) override;
  void Show(ShowState s) override;
  void Hide() override;
  void Present(const Surface& surface, const Region& damage) override;
  // Throws, as Show does, when the server refused to make the window.
  LentMemory LendSurfaceMemory(Size size, Size capacity) override;
  void BeforeDrawing() override { presenter_.WaitForServer(); }
  Point ScreenOrigin() const override { return screenOrigin_; }
  // Whether drawing into the lent memory would first wait for the server's reply.
  bool ServerMayReadSurface() const { return presenter_.ServerMayRead(); }

  // Each returns whether the listener was called. The listener is called last, so it may
  // destroy the window.
  bool HandleExpose(const xcb_expose_event_t& e);
  bool HandleConfigure(const xcb_configure_notify_event_t& e);
  bool HandleProperty(const xcb_property_notify_event_t& e);
  bool HandleClientMessage(const xcb_client_message_event_t& e);
  bool HandleMap(bool mapped);
  bool HandleDestroyed();
  bool HandleFocus(const xcb_focus_in_event_t& e, bool in);
  bool HandleButton(const xcb_button_press_event_t& e, bool press, std::int64_t timeMs);
  bool HandleMotion(const xcb_motion_notify_event_t& e, std::int64_t timeMs);
  bool DeliverKey(const HostKeyEvent& e);
  // A press of a key or a button in the window (the two events are alike), the user's action for
  // the window manager's focus rules; another client's synthetic events are not the user's.
  void NoteUserAction(const xcb_key_press_event_t& e);
  // The host is about to sleep, having handled all it read and presented what that changed: a
  // window manager's resize request may be answered.
  void AnswerSyncRequest() { sync_.AnswerWhenDue(); }
  // The connection broke: the window is as good as closed.
  void RequestClose() { listener_.OnHostCloseRequest(); }
  // The launch this window ends (DESKTOP_STARTUP_ID): named on the window, and ended when the
  // window is first shown, or destroyed unshown.
  void SetStartupId(std::string id);

 private:
  // Throws once the server says it refused to make the window; asks it only the first time.
  void CheckCreated();
  void SetStaticProperties(const HostWindowParams& params, xcb_window_t transientFor);
  // _NET_WM_ICON from the sizes that are whole; without one, the property goes.
  void WriteIcons(const std::vector<IconImage>& icons);
  void SetSizeHints();
  void SetWmHints(bool iconic, bool input);
  void SetMaximizedState(bool maximized);
  // Takes the designed outer size in the current frame; `framedAsNormal`: the frame is known to
  // be a normal window's, whatever the state says.
  bool ApplyFrameExtents(bool framedAsNormal);
  bool ReadShowState();
  bool ShowsNormalFrame(const std::vector<std::uint32_t>& netWmState) const;
  void SetClientSize(Size client);
  void EndStartup();

  Display& display_;
  WindowRegistry& registry_;
  HostWindowListener& listener_;
  xcb_window_t id_;
  bool isMessageBox_;
  bool hasPosition_;
  Point position_;
  // From the configures: a window manager's synthetic ones give the place on the screen, a real
  // one only while no window manager has framed the window (else it is the place in the frame).
  Point screenOrigin_;
  bool framed_ = false;

  Size designedOuter_;  // what the window should measure with its frame when first shown
  Size client_;
  // When the window takes its designed outer size in the window manager's frame of a normal
  // window; once it has, the window manager's configures alone decide the size.
  enum class DesignedSize {
    FromFirstFrame,  // shown normal: from the first frame extents
    OnRestore,       // shown maximized: when restored to the size it was mapped with
    Taken,
  };
  DesignedSize designedSize_;
  Size mappedClient_;  // the client size when the window was first mapped

  xcb_void_cookie_t created_{};
  bool createdChecked_ = false;
  bool destroyed_ = false;  // by another client: nothing is sent for it any more
  bool mapRequested_ = false;
  bool active_ = false;
  bool inputHint_ = true;
  ShowState state_ = ShowState::Normal;  // as last asked for or reported
  std::string startupId_;                // the launch still to end, if any

  Presenter presenter_;
  ResizeSync sync_;
  UserTime userTime_;
};

}  // namespace sys::x11
