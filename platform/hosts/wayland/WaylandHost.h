#pragma once
// The Wayland host: top-level windows on a Wayland compositor through libwayland-client and the
// xdg-shell protocols.
#include <memory>
#include <string>

#include "Host.h"

namespace sys {

// Connects to the compositor named by WAYLAND_DISPLAY (or the socket WAYLAND_SOCKET hands down).
// Returns nullptr and fills `error` when there is none, or it lacks what a window needs
// (wl_compositor, wl_shm, xdg_wm_base).
//
// Windows must be destroyed before their host. When the connection breaks, WaitEvents delivers a
// close request to every window and ConnectionLost() says so; a later WaitEvents throws
// std::runtime_error with that text.
std::unique_ptr<Host> CreateWaylandHost(std::string& error);

}  // namespace sys
