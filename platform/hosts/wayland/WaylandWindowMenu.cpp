/*
 * Runs a window's menu as an xdg_popup with an input grab, painted into shm buffers. Construction
 * ends in a commit without a buffer, and nothing is drawn until the configure handler sets the
 * flag that Draw checks. After that, pointer and key input moves one shared highlight, and each
 * change of it repaints the whole popup. A choice or a dismissal ends in the closed callback,
 * which destroys the object, so the code calls a local copy and touches no member afterwards.
 */
#include "WaylandWindowMenu.h"

#include <cstring>

#include "Keys.h"
#include "Surface.h"

namespace sys::wayland {

namespace {
// Listener data is registered as an InputTarget pointer, so it must be cast back through that same
// type; going straight from void* to WindowMenu would be wrong if the base sits at an offset.
WindowMenu* Self(void* data) {
  return static_cast<WindowMenu*>(static_cast<InputTarget*>(data));
}
}  // namespace

WindowMenu::WindowMenu(Globals& g, Seat* seat, xdg_surface* parent, SurfaceScale scale,
                       std::vector<WindowMenuEntry> entries, Point at, std::uint32_t serial,
                       std::function<void(WindowMenuItem, std::uint32_t)> choose,
                       std::function<void()> closed)
    : g_(g),
      seat_(seat),
      scale_(scale),
      entries_(std::move(entries)),
      choose_(std::move(choose)),
      closed_(std::move(closed)),
      buffers_(g.shm, g.bufferReleases) {
  if (seat_) seat_->HoldKeys(this);
  size_ = ClassicWindowMenuSize(entries_);
  // From here size_ is in buffer pixels, while shown below is the same size in surface
  // coordinates, which the viewport and positioner take.
  size_ = scale_.Exact(size_);
  surface_ = wl_compositor_create_surface(g_.compositor);
  wl_proxy_set_user_data(reinterpret_cast<wl_proxy*>(surface_), static_cast<InputTarget*>(this));
  const Size shown = scale_.ToCoordinates(size_);
  if (scale_.BufferScale() > 1) wl_surface_set_buffer_scale(surface_, scale_.BufferScale());
  if (scale_.IsFraction()) {
    viewport_ = wp_viewporter_get_viewport(g_.viewporter, surface_);
    wp_viewport_set_destination(viewport_, shown.cx, shown.cy);
  }
  xdgSurface_ = xdg_wm_base_get_xdg_surface(g_.wmBase, surface_);
  xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, static_cast<InputTarget*>(this));
  // The 1x1 anchor with bottom-right gravity puts the menu's top left corner at the given point.
  // Where it would not fit, the compositor may slide it sideways or flip it above the point.
  xdg_positioner* positioner = xdg_wm_base_create_positioner(g_.wmBase);
  xdg_positioner_set_size(positioner, shown.cx, shown.cy);
  xdg_positioner_set_anchor_rect(positioner, scale_.ToCoordinates(at.x), scale_.ToCoordinates(at.y),
                                 1, 1);
  xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
  xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  xdg_positioner_set_constraint_adjustment(
      positioner,
      XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
  popup_ = xdg_surface_get_popup(xdgSurface_, parent, positioner);
  xdg_positioner_destroy(positioner);
  xdg_popup_add_listener(popup_, &kPopupListener, static_cast<InputTarget*>(this));
  // The grab has to be requested before the popup is mapped, with the serial of the input event
  // that led to it.
  if (seat_) xdg_popup_grab(popup_, seat_->Get(), serial);
  // This commit carries no buffer: it asks for the first configure, and attaching a buffer before
  // that is a protocol error.
  wl_surface_commit(surface_);
}

WindowMenu::~WindowMenu() {
  if (seat_) seat_->Forget(this);
  // The protocol wants the role object destroyed before its xdg_surface, and that before the
  // wl_surface.
  xdg_popup_destroy(popup_);
  xdg_surface_destroy(xdgSurface_);
  if (viewport_) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

void WindowMenu::Draw() {
  // A highlight set before the first configure is only stored; the configure handler's Draw then
  // shows it.
  if (!configured_) return;
  std::string error;
  ShmBuffer* buffer = buffers_.Acquire(size_, error);
  if (!buffer) return;
  Surface view;
  view.View(buffer->pixels, size_.cx, size_.cy);
  PaintClassicWindowMenu(view, entries_, highlighted_);
  (void)buffers_.Prepare(*buffer, Region(view.Bounds()));
  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, size_.cx, size_.cy);
  wl_surface_commit(surface_);
  buffers_.MarkBusy(*buffer);
}

void WindowMenu::Highlight(int index) {
  if (index == highlighted_) return;
  highlighted_ = index;
  Draw();
}

void WindowMenu::Take(int index, std::uint32_t serial) {
  if (index < 0 || index >= static_cast<int>(entries_.size()) || !entries_[index].enabled) return;
  // Item and callbacks are copied out first because closed() frees entries_ and choose_ along with
  // the menu.
  const WindowMenuItem item = entries_[index].item;
  auto choose = choose_;
  auto closed = closed_;
  closed();  // destroys the menu
  choose(item, serial);
}

void WindowMenu::Step(int direction) {
  const int n = static_cast<int>(entries_.size());
  int i = highlighted_;
  for (int tries = 0; tries < n; ++tries) {
    // With no highlight and five entries, down gives (-1 + 1 + 5) % 5 = 0 and up gives (0 - 1 + 5)
    // % 5 = 4. The loop's bound ends the search when no entry is enabled, and keeps an empty menu
    // from reaching the modulo.
    i = ((i < 0 ? (direction > 0 ? -1 : 0) : i) + direction + n) % n;
    if (entries_[i].enabled) {
      Highlight(i);
      return;
    }
  }
}

void WindowMenu::OnPointerEnter(std::uint32_t, Point p) {
  OnPointerMotion(p, 0);
}

void WindowMenu::OnPointerLeave() {
  Highlight(-1);
}

void WindowMenu::OnPointerMotion(Point p, std::int64_t) {
  const int i = HitTestClassicWindowMenu(entries_, p);
  Highlight(i >= 0 && entries_[i].enabled ? i : -1);
}

void WindowMenu::OnPointerButton(std::uint32_t serial, MouseButton, bool press, std::int64_t) {
  // The press that opened the menu was on the window; the release over an entry takes it.
  if (press) {
    pressedInside_ = true;
    return;
  }
  if (highlighted_ >= 0) Take(highlighted_, serial);
}

void WindowMenu::OnKey(const HostKeyEvent& e, std::uint32_t serial) {
  if (!e.down) return;
  switch (e.vk) {
    case VK_UP:
      Step(-1);
      break;
    case VK_DOWN:
      Step(1);
      break;
    case VK_RETURN:
      Take(highlighted_, serial);
      break;
    case VK_ESCAPE:
    case VK_MENU: {
      auto closed = closed_;
      closed();
      break;
    }
    default: {
      // The entry whose accelerator the key is.
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        const char* amp = std::strchr(entries_[i].text, '&');
        // Clearing bit 0x20 folds a lowercase letter to uppercase, which is its virtual key code:
        // 'c' 0x63 becomes 0x43.
        if (amp && amp[1] && (amp[1] & ~0x20) == e.vk) {
          // Returning at once matters, as Take may have destroyed the entries being looped over.
          Take(static_cast<int>(i), serial);
          return;
        }
      }
    }
  }
}

const xdg_surface_listener WindowMenu::kXdgSurfaceListener = {
    [](void* data, xdg_surface* surface, std::uint32_t serial) {
      xdg_surface_ack_configure(surface, serial);
      WindowMenu& m = *Self(data);
      m.configured_ = true;
      m.Draw();
    },
};

const xdg_popup_listener WindowMenu::kPopupListener = {
    [](void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    // popup_done: dismissed by the compositor (a click elsewhere)
    [](void* data, xdg_popup*) {
      auto closed = Self(data)->closed_;
      closed();
    },
    [](void*, xdg_popup*, std::uint32_t) {},
};

}  // namespace sys::wayland
