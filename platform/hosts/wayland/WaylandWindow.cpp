#include "WaylandWindow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "Keys.h"
#include "SurfaceBound.h"
#include "Warnings.h"

namespace sys::wayland {

namespace {

// What a window shows where nothing was drawn yet: the form's face.
constexpr Rgb kFormFace = 0xD4D0C8;

Window* Self(void* data) {
  return static_cast<Window*>(static_cast<InputTarget*>(data));
}

Size Grown(Size s, const FrameInsets& in) {
  return {s.cx + in.left + in.right, s.cy + in.top + in.bottom};
}

std::uint32_t ResizeEdge(FramePart part) {
  switch (part) {
    case FramePart::Left:
      return XDG_TOPLEVEL_RESIZE_EDGE_LEFT;
    case FramePart::Right:
      return XDG_TOPLEVEL_RESIZE_EDGE_RIGHT;
    case FramePart::Top:
      return XDG_TOPLEVEL_RESIZE_EDGE_TOP;
    case FramePart::Bottom:
      return XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM;
    case FramePart::TopLeft:
      return XDG_TOPLEVEL_RESIZE_EDGE_TOP_LEFT;
    case FramePart::TopRight:
      return XDG_TOPLEVEL_RESIZE_EDGE_TOP_RIGHT;
    case FramePart::BottomLeft:
      return XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_LEFT;
    default:
      return XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_RIGHT;
  }
}

}  // namespace

Window::Window(WindowContext& context, const HostWindowParams& params, HostWindowListener& listener,
               Window* parent)
    : context_(context),
      g_(*context.globals),
      listener_(listener),
      parent_(parent),
      isMessageBox_(params.isMessageBox),
      scale_(context.scale),
      icons_(params.icons),
      buffers_(context.globals->shm, context.globals->bufferReleases) {
  const std::string name = params.appName.empty() ? params.appTitle : params.appName;
  appId_ = "org.classicdesk." + name;
  // Until the compositor says otherwise the frame is ours where it offers to draw none.
  ownFrame_ = pendingOwnFrame_ = g_.decorations == nullptr;
  frame_.caption = params.caption;
  frame_.icons = &icons_;
  frame_.sizeable = !isMessageBox_;
  frame_.active = false;
  if (isMessageBox_) {
    client_ = params.outerSize;
  } else {
    client_ = {std::max(1, params.outerSize.cx - kDesignFrame.cx),
               std::max(1, params.outerSize.cy - kDesignFrame.cy)};
  }
  frame_.outer = ownFrame_ ? Grown(client_, ClassicFrameInsets(frame_)) : client_;
  frame_.outer = scale_.Exact(frame_.outer);
  surface_ = wl_compositor_create_surface(g_.compositor);
  wl_surface_add_listener(surface_, &kSurfaceListener, static_cast<InputTarget*>(this));
  if (scale_.BufferScale() > 1) wl_surface_set_buffer_scale(surface_, scale_.BufferScale());
  if (scale_.IsFraction()) {
    // The host made sure of both: a fraction is taken only where they are offered.
    viewport_ = wp_viewporter_get_viewport(g_.viewporter, surface_);
    // Tells the compositor that the buffers come at the scale it prefers, not to be scaled.
    fractionalScale_ =
        wp_fractional_scale_manager_v1_get_fractional_scale(g_.fractionalScale, surface_);
  }
  Layout(frame_.outer);
}

Window::~Window() {
  if (context_.seat) context_.seat->Forget(this);
  context_.Forget(this);
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  if (minimizeSync_) wl_callback_destroy(minimizeSync_);
  DestroyRole();
  if (fractionalScale_) wp_fractional_scale_v1_destroy(fractionalScale_);
  if (viewport_) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

FrameInsets Window::Insets() const {
  return ownFrame_ ? ClassicFrameInsets(frame_) : FrameInsets{};
}

Rect Window::ClientRect() const {
  const FrameInsets in = Insets();
  return Rect::FromSize(in.left, in.top, client_.cx, client_.cy);
}

bool Window::Layout(Size outer) {
  const Rect clientBefore = ClientRect();
  frame_.outer = outer;
  const FrameInsets in = Insets();
  const Size client{std::max(1, outer.cx - in.left - in.right),
                    std::max(1, outer.cy - in.top - in.bottom)};
  const bool changed = client != client_;
  client_ = client;
  // The frame is drawn anew, and the client area where the buffers' memory, kept across sizes,
  // does not already hold it: all of it when it moved.
  const Rect clientNow = ClientRect();
  Region fresh(OuterRect());
  if (clientNow.left == clientBefore.left && clientNow.top == clientBefore.top)
    fresh.Subtract(clientNow.Intersect(clientBefore));
  pending_.Add(fresh);
  return changed;
}

Size Window::SpareLimit() {
  return BoundSurfaceSize({INT_MAX, INT_MAX}, context_.ScreenSize());
}

Rect Window::OuterRect() const {
  return Rect::FromSize(0, 0, frame_.outer.cx, frame_.outer.cy);
}

void Window::DamageFrame() {
  if (!ownFrame_) return;
  Region frame(OuterRect());
  frame.Subtract(ClientRect());
  pending_.Add(frame);
  Flush();
}

void Window::SetCaption(const std::string& utf8) {
  frame_.caption = utf8;
  if (toplevel_) xdg_toplevel_set_title(toplevel_, utf8.c_str());
  DamageFrame();
}

void Window::SetIcons(const std::vector<IconImage>& icons) {
  icons_ = icons;
  DamageFrame();
}

void Window::CreateRole() {
  xdgSurface_ = xdg_wm_base_get_xdg_surface(g_.wmBase, surface_);
  xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, static_cast<InputTarget*>(this));
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, static_cast<InputTarget*>(this));
  xdg_toplevel_set_title(toplevel_, frame_.caption.c_str());
  xdg_toplevel_set_app_id(toplevel_, appId_.c_str());
  if (parent_ && parent_->Toplevel()) xdg_toplevel_set_parent(toplevel_, parent_->Toplevel());
  if (isMessageBox_) {
    const Size logical = scale_.ToCoordinates(frame_.outer);
    xdg_toplevel_set_min_size(toplevel_, logical.cx, logical.cy);
    xdg_toplevel_set_max_size(toplevel_, logical.cx, logical.cy);
  }
  if (g_.decorations) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(g_.decorations, toplevel_);
    zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecorationListener,
                                             static_cast<InputTarget*>(this));
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  if (wanted_ == ShowState::Maximized) xdg_toplevel_set_maximized(toplevel_);
  if (g_.activation && !context_.activationToken.empty()) {
    xdg_activation_v1_activate(g_.activation, context_.activationToken.c_str(), surface_);
    context_.activationToken.clear();
  }
  // The first commit carries no buffer: the compositor answers with the first configure, which
  // it works out while the window is painted if the commit goes now rather than at the next wait.
  wl_surface_commit(surface_);
  wl_display_flush(g_.display);
  // The memory of the first buffer, meanwhile: fresh pages cost the kernel as much time as the
  // compositor takes to answer. The first configure mostly leaves the size as it is.
  std::string error;
  (void)buffers_.Acquire(frame_.outer, SpareLimit(), error);
}

void Window::DestroyRole() {
  if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
  decoration_ = nullptr;
  toplevel_ = nullptr;
  xdgSurface_ = nullptr;
  configured_ = false;
}

void Window::Show(ShowState s) {
  wanted_ = s;
  if (!toplevel_) {
    minimizeDue_ = s == ShowState::Minimized || s == ShowState::MinimizedNoActivate;
    CreateRole();
    return;
  }
  switch (s) {
    case ShowState::Maximized:
      xdg_toplevel_set_maximized(toplevel_);
      break;
    case ShowState::Normal:
      if (frame_.maximized) xdg_toplevel_unset_maximized(toplevel_);
      minimized_ = false;
      break;
    case ShowState::Minimized:
    case ShowState::MinimizedNoActivate:
      Minimize();
      break;
  }
}

void Window::Hide() {
  if (!toplevel_) return;
  // An unmapped surface may never see its frame: the next commit is not to wait for it.
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
  pacer_.Done();
  DestroyRole();
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
}

void Window::Configure(std::uint32_t serial) {
  xdg_surface_ack_configure(xdgSurface_, serial);
  const bool first = !configured_;
  configured_ = true;
  bool relayout = pendingOwnFrame_ != ownFrame_ || pendingMaximized_ != frame_.maximized ||
                  pendingFullscreen_ != frame_.fullscreen;
  const bool stateChanged = pendingMaximized_ != frame_.maximized;
  ownFrame_ = pendingOwnFrame_;
  // A compositor that restores a maximized window may leave its size to the window (0 x 0): it
  // takes the size it had before.
  if (stateChanged && pendingMaximized_) restoredOuter_ = frame_.outer;
  frame_.maximized = pendingMaximized_;
  frame_.fullscreen = pendingFullscreen_;
  Size outer = frame_.outer;
  if (stateChanged && !frame_.maximized && restoredOuter_.cx > 0) outer = restoredOuter_;
  if (relayout && first) {
    // The frame came other than assumed: the client area keeps its designed size.
    outer = ownFrame_ ? Grown(client_, ClassicFrameInsets(frame_)) : client_;
  }
  if (pendingSize_.cx > 0 && pendingSize_.cy > 0 && !isMessageBox_) {
    // Within the bound of every window's surface, whatever the compositor asks: its sizes times
    // the scale could pass what an int holds.
    const auto side = [this](int logical) {
      return static_cast<int>(std::min<std::int64_t>(
          scale_.ToPixels(std::min(logical, kSurfaceSideCeiling)), kSurfaceSideCeiling));
    };
    outer = BoundSurfaceSize({side(pendingSize_.cx), side(pendingSize_.cy)}, {});
    relayout = true;
  }
  if (outer != frame_.outer) relayout = true;
  bool resized = false;
  const Size clientBefore = client_;
  if (relayout || first) resized = Layout(outer);
  activated_ = pendingActivated_;
  UpdateActive();
  if (resized) {
    // What a larger size uncovers is painted before the next commit; a smaller one uncovers
    // nothing, and what the window system holds is shown as it is.
    awaitingClient_ = client_.cx > clientBefore.cx || client_.cy > clientBefore.cy;
    listener_.OnHostResize(client_);
  }
  if (stateChanged)
    listener_.OnHostShowState(frame_.maximized ? ShowState::Maximized : ShowState::Normal);
  // The client area's pixels are shown anew from what the window system last presented, which
  // this window holds: nothing needs presenting again.
  pending_.Add(ClientRect());
  Flush();
}

LentMemory Window::LendSurfaceMemory(Size size, Size capacity) {
  // The compositor never reads this memory, so the window system may draw into it at any time.
  try {
    clientPixels_.Resize(size.cx, size.cy, kFormFace, capacity);
  } catch (const std::bad_alloc&) {
    if (capacity == size) return {};
    try {
      clientPixels_.Resize(size.cx, size.cy, kFormFace, size);
    } catch (const std::bad_alloc&) {
      return {};
    }
  }
  return {clientPixels_.Row(0), clientPixels_.Capacity()};
}

void Window::Present(const Surface& surface, const Region& damage) {
  const Rect client = ClientRect();
  const int w = std::min(surface.Width(), client_.cx);
  const int h = std::min(surface.Height(), client_.cy);
  const Rect area = Rect::FromSize(0, 0, w, h);
  const bool lent = surface.IsView() && surface.Row(0) == clientPixels_.Row(0);
  if (!lent) {
    // A surface in memory of its own (lending failed): its pixels are kept here until a buffer
    // is free to take them.
    if (clientPixels_.Width() != surface.Width() || clientPixels_.Height() != surface.Height()) {
      try {
        clientPixels_.Resize(surface.Width(), surface.Height(), kFormFace);
      } catch (const std::bad_alloc&) {
        return;
      }
    }
    damage.ForEachPartOf(area, [&](const Rect& r) {
      for (int y = r.top; y < r.bottom; ++y) {
        std::memcpy(clientPixels_.Row(y) + r.left, surface.Row(y) + r.left,
                    static_cast<std::size_t>(r.Width()) * 4);
      }
    });
  }
  damage.ForEachPartOf(area,
                       [&](const Rect& r) { pending_.Add(r.Offset(client.left, client.top)); });
  // The window system's surface may be bounded below a huge client area, as it bounds it.
  if (Size{surface.Width(), surface.Height()} == BoundSurfaceSize(client_, context_.ScreenSize()))
    awaitingClient_ = false;
  Flush();
}

void Window::DrawInto(ShmBuffer& buffer, const Region& copy) {
  const Rect outer = OuterRect();
  const Rect client = ClientRect();
  Surface view;
  view.View(buffer.pixels, outer.Width(), outer.Height(), buffer.capacity);
  if (ownFrame_) {
    Region frame(outer);
    frame.Subtract(client);
    frame.Intersect(copy);
    // The frame is painted whole from its state: the parts not behind hold the same pixels.
    if (!frame.IsEmpty()) PaintClassicFrame(view, frame_);
  }
  const Rect drawn = client.Intersect(
      Rect::FromSize(client.left, client.top, clientPixels_.Width(), clientPixels_.Height()));
  copy.ForEachPartOf(client, [&](const Rect& r) {
    const Rect inside = r.Intersect(drawn);
    for (int y = r.top; y < r.bottom; ++y) {
      Rgb* row = view.Row(y);
      if (inside.IsEmpty() || y < inside.top || y >= inside.bottom) {
        std::fill(row + r.left, row + r.right, kFormFace);
        continue;
      }
      std::fill(row + r.left, row + inside.left, kFormFace);
      std::memcpy(row + inside.left, clientPixels_.Row(y - client.top) + inside.left - client.left,
                  static_cast<std::size_t>(inside.Width()) * 4);
      std::fill(row + inside.right, row + r.right, kFormFace);
    }
  });
}

void Window::Flush() {
  if (!configured_ || !pacer_.MayCommit() || awaitingClient_ || pending_.IsEmpty()) return;
  std::string error;
  ShmBuffer* buffer = buffers_.Acquire(frame_.outer, SpareLimit(), error);
  if (!buffer) {
    // All busy: a release brings the next try. No memory: said once, and the window stays.
    if (!error.empty() && !bufferFailed_) {
      bufferFailed_ = true;
      PrintWarning("the window cannot be shown: " + error);
    }
    return;
  }
  pending_.Intersect(OuterRect());
  DrawInto(*buffer, buffers_.Prepare(*buffer, pending_));
  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  if (viewport_ && viewportSize_ != frame_.outer) {
    viewportSize_ = frame_.outer;
    const Size shown = scale_.ToCoordinates(frame_.outer);
    wp_viewport_set_destination(viewport_, shown.cx, shown.cy);
  }
  for (const Rect& r : pending_.Rects())
    wl_surface_damage_buffer(surface_, r.left, r.top, r.Width(), r.Height());
  pending_.Clear();
  if (pacer_.Commit(context_.NowMs())) {
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &kFrameListener, static_cast<InputTarget*>(this));
  }
  wl_surface_commit(surface_);
  g_.frameShown = true;
  buffers_.MarkBusy(*buffer);
  // A window is minimized once it is shown: a compositor ignores the request before that.
  if (minimizeDue_) {
    minimizeDue_ = false;
    Minimize();
  }
}

void Window::Minimize() {
  xdg_toplevel_set_minimized(toplevel_);
  minimized_ = true;
  // Wayland tells no client that it is minimized, only that it is activated again when the user
  // restores it; an activation the compositor sent before it took the request restores nothing.
  if (minimizeSync_) wl_callback_destroy(minimizeSync_);
  minimizeSync_ = wl_display_sync(g_.display);
  wl_callback_add_listener(minimizeSync_, &kMinimizeSyncListener, static_cast<InputTarget*>(this));
}

void Window::UpdateActive() {
  const bool active = keyboardFocus_ || activated_;
  if (active == active_) return;
  active_ = active;
  frame_.active = active;
  if (active && minimized_ && !minimizeSync_) {
    minimized_ = false;
    listener_.OnHostShowState(frame_.maximized ? ShowState::Maximized : ShowState::Normal);
  }
  DamageFrame();
  listener_.OnHostActivate(active);
}

Point Window::ToClient(Point p) const {
  const FrameInsets in = Insets();
  return {p.x - in.left, p.y - in.top};
}

void Window::SendMouse(HostMouseEvent::Kind kind, MouseButton button, std::int64_t timeMs) {
  HostMouseEvent e;
  e.kind = kind;
  e.button = button;
  e.pos = ToClient(pointer_);
  e.modifiers = context_.seat ? context_.seat->Modifiers() : 0;
  e.timeMs = timeMs;
  listener_.OnHostMouse(e);
}

void Window::SetPushed(FramePart part) {
  if (part == frame_.pushed) return;
  const Rect before = ClassicFramePartRect(frame_, frame_.pushed);
  frame_.pushed = part;
  pending_.Add(before);
  pending_.Add(ClassicFramePartRect(frame_, part));
  Flush();
}

void Window::OnPointerEnter(std::uint32_t serial, Point p) {
  (void)serial;
  pointerIn_ = true;
  part_ = FramePart::None;
  OnPointerMotion(p, 0);
}

void Window::OnPointerLeave() {
  pointerIn_ = false;
  part_ = FramePart::None;
  // A move or size the compositor took over ends the press on the frame.
  if (grab_ == Grab::Frame) {
    tracker_.Release(FramePart::None);
    SetPushed(FramePart::None);
    grab_ = Grab::None;
    buttonsDown_ = 0;
  }
}

void Window::OnPointerMotion(Point p, std::int64_t timeMs) {
  pointer_ = p;
  const FramePart part = ownFrame_ ? HitTestClassicFrame(frame_, p) : FramePart::Client;
  if (part != part_) {
    part_ = part;
    if (context_.seat) context_.seat->ShowCursor(grab_ == Grab::Client ? FramePart::Client : part);
  }
  if (grab_ == Grab::Frame) {
    SetPushed(tracker_.Pushed(part));
    return;
  }
  if (grab_ == Grab::Client || part == FramePart::Client)
    SendMouse(HostMouseEvent::Kind::Move, MouseButton::Left, timeMs ? timeMs : 0);
}

void Window::OnPointerButton(std::uint32_t serial, MouseButton button, bool press,
                             std::int64_t timeMs) {
  const FramePart part = ownFrame_ ? HitTestClassicFrame(frame_, pointer_) : FramePart::Client;
  if (press) {
    if (buttonsDown_++ == 0) grab_ = part == FramePart::Client ? Grab::Client : Grab::Frame;
  } else {
    buttonsDown_ = std::max(0, buttonsDown_ - 1);
  }
  if (grab_ == Grab::Client) {
    SendMouse(press ? HostMouseEvent::Kind::Press : HostMouseEvent::Kind::Release, button, timeMs);
  } else if (grab_ == Grab::Frame) {
    if (button == MouseButton::Left) {
      const FrameCommand c = press ? tracker_.Press(part, pointer_, timeMs, DoubleClickSettings{})
                                   : tracker_.Release(part);
      SetPushed(tracker_.Pushed(part));
      DoFrameCommand(c, serial);
    } else if (button == MouseButton::Right && press &&
               (part == FramePart::Caption || part == FramePart::SystemMenu)) {
      context_.OnWindowMenu(*this, pointer_, serial);
    }
  }
  if (buttonsDown_ == 0) grab_ = Grab::None;
}

void Window::OnPointerWheel(int notches, bool horizontal, std::int64_t timeMs) {
  if (grab_ != Grab::Client && part_ != FramePart::Client) return;
  HostMouseEvent e;
  e.kind = HostMouseEvent::Kind::Wheel;
  e.pos = ToClient(pointer_);
  e.wheelNotches = notches;
  e.horizontal = horizontal;
  e.modifiers = context_.seat ? context_.seat->Modifiers() : 0;
  e.timeMs = timeMs;
  listener_.OnHostMouse(e);
}

void Window::DoFrameCommand(const FrameCommand& c, std::uint32_t serial) {
  if (!toplevel_) return;
  wl_seat* seat = context_.seat ? context_.seat->Get() : nullptr;
  switch (c.action) {
    case FrameAction::None:
      break;
    case FrameAction::Move:
      if (seat) xdg_toplevel_move(toplevel_, seat, serial);
      break;
    case FrameAction::Resize:
      if (seat && !frame_.maximized)
        xdg_toplevel_resize(toplevel_, seat, serial, ResizeEdge(c.edge));
      break;
    case FrameAction::ToggleMaximize:
      if (!frame_.sizeable) break;
      if (frame_.maximized) {
        xdg_toplevel_unset_maximized(toplevel_);
      } else {
        xdg_toplevel_set_maximized(toplevel_);
      }
      break;
    case FrameAction::Minimize:
      DoMenuItem(WindowMenuItem::Minimize, serial);
      break;
    case FrameAction::Close:
      listener_.OnHostCloseRequest();
      break;
    case FrameAction::WindowMenu: {
      const Rect icon = ClassicFramePartRect(frame_, FramePart::SystemMenu);
      context_.OnWindowMenu(*this, {icon.left, icon.bottom}, serial);
      break;
    }
  }
}

void Window::DoMenuItem(WindowMenuItem item, std::uint32_t serial) {
  if (!toplevel_) return;
  wl_seat* seat = context_.seat ? context_.seat->Get() : nullptr;
  switch (item) {
    case WindowMenuItem::Restore:
      xdg_toplevel_unset_maximized(toplevel_);
      break;
    case WindowMenuItem::Move:
      if (seat) xdg_toplevel_move(toplevel_, seat, serial);
      break;
    case WindowMenuItem::Size:
      if (seat) xdg_toplevel_resize(toplevel_, seat, serial, XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_RIGHT);
      break;
    case WindowMenuItem::Minimize:
      Minimize();
      listener_.OnHostShowState(ShowState::Minimized);
      break;
    case WindowMenuItem::Maximize:
      xdg_toplevel_set_maximized(toplevel_);
      break;
    case WindowMenuItem::Close:
      listener_.OnHostCloseRequest();
      break;
  }
}

void Window::OnKeyboardFocus(bool in) {
  keyboardFocus_ = in;
  UpdateActive();
}

void Window::OnKey(const HostKeyEvent& e, std::uint32_t serial) {
  // Alt+Space opens the window menu, as the classic system's does.
  if (e.down && e.vk == VK_SPACE && (e.modifiers & kModAlt) && ownFrame_) {
    const Rect icon = ClassicFramePartRect(frame_, FramePart::SystemMenu);
    context_.OnWindowMenu(*this, {icon.left, icon.bottom}, serial);
    return;
  }
  listener_.OnHostKey(e);
}

const wl_surface_listener Window::kSurfaceListener = {
    [](void*, wl_surface*, wl_output*) {},
    [](void*, wl_surface*, wl_output*) {},
};

const xdg_surface_listener Window::kXdgSurfaceListener = {
    [](void* data, xdg_surface*, std::uint32_t serial) { Self(data)->Configure(serial); },
};

const xdg_toplevel_listener Window::kToplevelListener = {
    // configure
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states) {
      Window& w = *Self(data);
      w.pendingSize_ = {width, height};
      w.pendingMaximized_ = false;
      w.pendingFullscreen_ = false;
      w.pendingActivated_ = false;
      const auto* begin = static_cast<const std::uint32_t*>(states->data);
      const std::size_t count = states->size / sizeof(std::uint32_t);
      for (std::size_t i = 0; i < count; ++i) {
        if (begin[i] == XDG_TOPLEVEL_STATE_MAXIMIZED || begin[i] == XDG_TOPLEVEL_STATE_FULLSCREEN)
          w.pendingMaximized_ = true;
        // Full screen leaves no room for a frame, as window managers drop theirs.
        if (begin[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) w.pendingFullscreen_ = true;
        if (begin[i] == XDG_TOPLEVEL_STATE_ACTIVATED) w.pendingActivated_ = true;
      }
    },
    // close
    [](void* data, xdg_toplevel*) { Self(data)->RequestClose(); },
    // configure_bounds
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    // wm_capabilities
    [](void*, xdg_toplevel*, wl_array*) {},
};

const zxdg_toplevel_decoration_v1_listener Window::kDecorationListener = {
    [](void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
      Self(data)->pendingOwnFrame_ = mode != ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
    },
};

const wl_callback_listener Window::kMinimizeSyncListener = {
    [](void* data, wl_callback* callback, std::uint32_t) {
      Window& w = *Self(data);
      wl_callback_destroy(callback);
      w.minimizeSync_ = nullptr;
      // Still active: the compositor did not minimize it (some never do), and it is shown.
      if (w.active_ && w.minimized_) {
        w.minimized_ = false;
        w.listener_.OnHostShowState(w.frame_.maximized ? ShowState::Maximized : ShowState::Normal);
      }
    },
};

const wl_callback_listener Window::kFrameListener = {
    [](void* data, wl_callback* callback, std::uint32_t) {
      Window& w = *Self(data);
      wl_callback_destroy(callback);
      w.frameCallback_ = nullptr;
      w.pacer_.Done();
      w.Flush();
    },
};

}  // namespace sys::wayland
