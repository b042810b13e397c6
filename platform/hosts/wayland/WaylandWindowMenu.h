#pragma once
// The window menu of a window with the host's own frame: an xdg_popup below the caption's icon
// (or at the pointer), drawn as the classic popup menu, chosen from with the pointer or the keys.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "ClassicFrame.h"
#include "SurfaceScale.h"
#include "WaylandBuffers.h"
#include "WaylandGlobals.h"
#include "WaylandSeat.h"

namespace sys::wayland {

class WindowMenu final : public InputTarget {
 public:
  // `at`: the menu's top-left corner in the parent's buffer pixels; `serial`: the input that
  // opened it, for the popup's grab. `choose` gets the entry taken; `closed` is called once the
  // menu is done with, taken or not, and may destroy it.
  WindowMenu(Globals& g, Seat* seat, xdg_surface* parent, SurfaceScale scale,
             std::vector<WindowMenuEntry> entries, Point at, std::uint32_t serial,
             std::function<void(WindowMenuItem, std::uint32_t)> choose,
             std::function<void()> closed);
  ~WindowMenu();
  WindowMenu(const WindowMenu&) = delete;
  WindowMenu& operator=(const WindowMenu&) = delete;

  void OnPointerEnter(std::uint32_t serial, Point p) override;
  void OnPointerLeave() override;
  void OnPointerMotion(Point p, std::int64_t timeMs) override;
  void OnPointerButton(std::uint32_t serial, MouseButton button, bool press,
                       std::int64_t timeMs) override;
  void OnPointerWheel(int, bool, std::int64_t) override {}
  void OnKeyboardFocus(bool) override {}
  void OnKey(const HostKeyEvent& e, std::uint32_t serial) override;

 private:
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_popup_listener kPopupListener;
  void Draw();
  void Highlight(int index);
  void Take(int index, std::uint32_t serial);
  void Step(int direction);

  Globals& g_;
  Seat* seat_;
  SurfaceScale scale_;
  wp_viewport* viewport_ = nullptr;
  std::vector<WindowMenuEntry> entries_;
  std::function<void(WindowMenuItem, std::uint32_t)> choose_;
  std::function<void()> closed_;
  Size size_;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_popup* popup_ = nullptr;
  BufferSet buffers_;
  int highlighted_ = -1;
  bool configured_ = false;
  bool pressedInside_ = false;
};

}  // namespace sys::wayland
