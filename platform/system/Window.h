#pragma once
// A native window: a node of the window tree with its rectangle, z-order among its siblings,
// visibility, enabled state, window procedure and invalid region. Top-level windows also own the
// surface they and their children paint into, and the host window that shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Accessible.h"
#include "Host.h"
#include "Messages.h"
#include "Region.h"
#include "Surface.h"

namespace sys {

class Window;
class ChildIndex;
class StandardControl;
using HWND = Window*;
using WindowProc = std::function<void(Message&)>;

// Sides of the non-client area: borders and scroll bars a control draws around its client area.
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

enum WindowStyle : unsigned {
  WS_CHILD = 0x0001,
  WS_TABSTOP = 0x0002,
  WS_DBLCLKS = 0x0004,  // the class wants WM_LBUTTONDBLCLK (CS_DBLCLKS)
  WS_DIALOGFRAME = 0x0008,
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  Window* Parent() const { return parent_; }
  // Children bottom to top: the last one lies above the others.
  const std::vector<Window*>& Children() const { return children_; }
  // The position among the parent's children: 0 at the bottom.
  std::size_t ZOrder() const { return zOrder_; }
  bool IsTopLevel() const { return parent_ == nullptr; }
  Window* TopLevel();
  Window* Owner() const { return owner_; }

  unsigned Style() const { return style_; }
  void SetStyle(unsigned style) { style_ = style; }

  // The window's rectangle in its parent's client coordinates; for a top-level window, its
  // client area at (0, 0).
  const Rect& WindowRect() const { return rect_; }
  Rect ClientRect() const;  // in client coordinates: (0, 0) to the client size
  const Insets& NonClient() const { return insets_; }
  // Where the client area's (0, 0) lies in the top-level surface.
  Point ClientOriginOnSurface() const;
  // The whole window, frame included, in the top-level surface's coordinates.
  Rect SurfaceRect() const;

  bool IsVisibleFlag() const { return visible_; }
  // Destroy has begun for the window: it and everything inside it are on their way out.
  bool IsDestroying() const { return destroying_; }
  // Its owner has begun tearing it down, children first: what they leave is not repainted.
  bool IsGoingAway() const { return destroying_ || goingAway_; }
  bool IsEnabledFlag() const { return enabled_; }
  // Visible with all its ancestors.
  bool IsShowing() const;
  // Enabled with all its ancestors.
  bool IsEnabledDeep() const;

  const std::string& Text() const { return text_; }

  WindowProc& Proc() { return proc_; }
  void SetProc(WindowProc proc) { proc_ = std::move(proc); }
  void* UserData() const { return userData_; }
  void SetUserData(void* p) { userData_ = p; }
  // The state and typed interface of the standard control the window is, or null; reached
  // through ControlOf (StandardControl.h), which checks its class.
  StandardControl* Control() const { return control_.get(); }
  const std::shared_ptr<StandardControl>& SharedControl() const { return control_; }
  void SetControl(std::shared_ptr<StandardControl> c) { control_ = std::move(c); }

  // Top-level windows only.
  HostWindow* Host() const { return host_.get(); }
  Surface& TopSurface() { return surface_; }
  Size OuterSize() const { return outerSize_; }

 private:
  friend class WindowSystem;
  friend class TopLevelListener;
  friend class ChildIndex;
  friend access::Accessible* access::AccessibleOf(const Window* window);
  friend void access::SetAccessibleOf(Window* window, access::Accessible* object);
  friend void access::SetAccessibleSource(Window* window, access::AccessibleSource source);
  Window() = default;

  Window* parent_ = nullptr;
  Window* owner_ = nullptr;
  std::vector<Window*> children_;
  std::size_t zOrder_ = 0;                  // the position among the parent's children
  std::unique_ptr<ChildIndex> childIndex_;  // the children by place, once there are many
  std::uint64_t indexStamp_ = 0;            // the parent's grid visited it in this search
  bool paintQueued_ = false;                // in the window system's list of windows to paint
  std::size_t paintSlot_ = 0;               // its place there
  unsigned style_ = 0;
  Rect rect_;
  Insets insets_;
  bool visible_ = false;
  bool enabled_ = true;
  bool destroying_ = false;
  bool goingAway_ = false;
  std::string text_;
  WindowProc proc_;
  void* userData_ = nullptr;
  std::shared_ptr<StandardControl> control_;
  // What it shows itself as to an assistive technology, or where that is made; dropped once it
  // hears WM_DESTROY.
  access::Accessible* accessible_ = nullptr;
  access::AccessibleSource accessibleSource_ = nullptr;
  Region invalid_;  // client coordinates
  bool ncInvalid_ = false;

  // Top-level only.
  std::unique_ptr<HostWindow> host_;
  std::unique_ptr<HostWindowListener> listener_;
  Surface surface_;
  Region damage_;  // surface coordinates, painted but not yet presented
  Size outerSize_;
  ShowState showState_ = ShowState::Normal;
  bool active_ = false;
  Window* lastFocus_ = nullptr;
};

}  // namespace sys
