#pragma once
// The compositor's globals a Wayland host binds, shared by its windows.
#include <wayland-client.h>

#include <cstdint>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace sys::wayland {

struct Globals {
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  wl_seat* seat = nullptr;
  // Optional: where they lack, the host draws its own frame, is not activated by a launcher's
  // token, and shows buffers at the output's integer scale.
  zxdg_decoration_manager_v1* decorations = nullptr;
  xdg_activation_v1* activation = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale = nullptr;
  // Some window has shown a frame: work the first frame does not need may be done now.
  bool frameShown = false;
  // The buffer releases dispatched so far: events that give the window system nothing to do.
  std::uint64_t bufferReleases = 0;
};

}  // namespace sys::wayland
