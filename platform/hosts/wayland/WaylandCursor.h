#pragma once
// The pointer's pictures from the desktop's cursor theme (XCURSOR_THEME, XCURSOR_SIZE) through
// libwayland-cursor, at the output's scale: the arrow, and the sizing arrows over the frame's
// border.
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdint>

#include "ClassicFrame.h"

namespace sys::wayland {

class Cursors {
 public:
  Cursors(wl_compositor* compositor, wl_shm* shm);
  // The theme's pictures come in whole scales: before the first is shown.
  void SetScale(int scale) { scale_ = scale < 1 ? 1 : scale; }
  ~Cursors();
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;

  // Shows the picture for `part` (the arrow for any part that is no sizing edge) on `pointer`,
  // which entered a surface with `serial`.
  void Show(wl_pointer* pointer, std::uint32_t serial, FramePart part);

 private:
  wl_cursor* Find(FramePart part);

  wl_compositor* compositor_;
  wl_shm* shm_;
  int scale_ = 1;
  bool loaded_ = false;
  wl_cursor_theme* theme_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_cursor* shown_ = nullptr;
  std::uint32_t shownSerial_ = 0;
};

}  // namespace sys::wayland
