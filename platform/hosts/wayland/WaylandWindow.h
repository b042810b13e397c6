#pragma once
// A top-level window as an xdg_toplevel: its configure sequence, the classic frame drawn around
// the client area where the compositor draws none, presenting through wl_shm buffers paced by
// frame callbacks, and the input on it.
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClassicFrame.h"
#include "FramePacer.h"
#include "FrameTracker.h"
#include "Host.h"
#include "SurfaceScale.h"
#include "WaylandBuffers.h"
#include "WaylandGlobals.h"
#include "WaylandSeat.h"

namespace sys::wayland {

class Window;

// What a window needs of its host.
struct WindowContext {
  Globals* globals = nullptr;
  Seat* seat = nullptr;         // null on a compositor without one
  SurfaceScale scale;           // buffer pixels a surface coordinate
  std::string activationToken;  // the launcher's, taken by the first window shown
  virtual void Forget(Window* window) = 0;
  virtual void OnWindowMenu(Window& window, Point at, std::uint32_t serial) = 0;
  virtual std::int64_t NowMs() = 0;
  // The first output's size in pixels, which bounds the buffers' spare capacity.
  virtual Size ScreenSize() = 0;

 protected:
  ~WindowContext() = default;
};

class Window final : public HostWindow, public InputTarget {
 public:
  // The frame the windows were designed with, which the client area is less when the
  // compositor draws the frame.
  static constexpr Size kDesignFrame{8, 34};

  Window(WindowContext& context, const HostWindowParams& params, HostWindowListener& listener,
         Window* parent);
  ~Window() override;

  bool IsMessageBox() const { return isMessageBox_; }
  xdg_toplevel* Toplevel() const { return toplevel_; }
  xdg_surface* XdgSurface() const { return xdgSurface_; }
  const FrameState& Frame() const { return frame_; }
  SurfaceScale Scale() const { return scale_; }

  Size ClientSize() const override { return client_; }
  void SetCaption(const std::string& utf8) override;
  // The frame shows the small one in its caption.
  void SetIcons(const std::vector<IconImage>& icons) override;
  void Show(ShowState s) override;
  void Hide() override;
  void Present(const Surface& surface, const Region& damage) override;
  LentMemory LendSurfaceMemory(Size size, Size capacity) override;

  // Commits what waits, if the compositor is ready for it.
  void Flush();
  void RequestClose() { listener_.OnHostCloseRequest(); }
  // A window menu's choice.
  void DoMenuItem(WindowMenuItem item, std::uint32_t serial);

  void OnPointerEnter(std::uint32_t serial, Point p) override;
  void OnPointerLeave() override;
  void OnPointerMotion(Point p, std::int64_t timeMs) override;
  void OnPointerButton(std::uint32_t serial, MouseButton button, bool press,
                       std::int64_t timeMs) override;
  void OnPointerWheel(int notches, bool horizontal, std::int64_t timeMs) override;
  void OnKeyboardFocus(bool in) override;
  void OnKey(const HostKeyEvent& e, std::uint32_t serial) override;

 private:
  static const wl_surface_listener kSurfaceListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const zxdg_toplevel_decoration_v1_listener kDecorationListener;
  static const wl_callback_listener kFrameListener;
  static const wl_callback_listener kMinimizeSyncListener;

  void CreateRole();
  void DestroyRole();
  void Configure(std::uint32_t serial);
  FrameInsets Insets() const;
  Rect ClientRect() const;
  // Takes a new outer size (buffer pixels); returns whether the client size changed.
  bool Layout(Size outer);
  // The outer size before the window was maximized, to go back to.
  Size restoredOuter_;
  Rect OuterRect() const;
  // How far the buffers' spare capacity may reach.
  Size SpareLimit();
  void DamageFrame();
  // Brings `buffer` up to date in `copy`: the frame painted, the client area's pixels copied.
  void DrawInto(ShmBuffer& buffer, const Region& copy);
  Point ToClient(Point p) const;
  void DoFrameCommand(const FrameCommand& c, std::uint32_t serial);
  void UpdateActive();
  void Minimize();
  void SetPushed(FramePart part);
  void SendMouse(HostMouseEvent::Kind kind, MouseButton button, std::int64_t timeMs);

  WindowContext& context_;
  Globals& g_;
  HostWindowListener& listener_;
  Window* parent_;
  bool isMessageBox_;
  SurfaceScale scale_;
  std::string appId_;
  std::vector<IconImage> icons_;

  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  // Where the scale is a fraction: the viewport that shows the buffer at its size in coordinates.
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractionalScale_ = nullptr;
  Size viewportSize_;
  wl_callback* frameCallback_ = nullptr;
  FramePacer pacer_;

  bool ownFrame_ = true;  // the host draws the frame
  bool pendingOwnFrame_ = true;
  FrameState frame_;
  Size client_;
  Surface clientPixels_;  // the client area: lent to the window's surface, or a copy of it
  Region pending_;        // changed since the last commit (window coordinates)
  bool configured_ = false;
  bool awaitingClient_ = false;  // resized: the next commit waits for the client's new pixels
  BufferSet buffers_;
  bool bufferFailed_ = false;

  // The configure sequence's pending state.
  Size pendingSize_;
  bool pendingMaximized_ = false;
  bool pendingFullscreen_ = false;
  bool pendingActivated_ = false;
  bool activated_ = false;
  bool keyboardFocus_ = false;
  bool active_ = false;
  bool minimizeDue_ = false;
  bool minimized_ = false;
  wl_callback* minimizeSync_ = nullptr;  // answered once the compositor has the request
  ShowState wanted_ = ShowState::Normal;

  // The pointer: where it is, which part of the frame, and who has the buttons held.
  Point pointer_;
  bool pointerIn_ = false;
  FramePart part_ = FramePart::None;
  enum class Grab { None, Client, Frame } grab_ = Grab::None;
  int buttonsDown_ = 0;
  FrameTracker tracker_;
};

}  // namespace sys::wayland
