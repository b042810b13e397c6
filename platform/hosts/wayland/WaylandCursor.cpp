/*
 * Picks a picture from the cursor theme for the part of the frame under the pointer and sets it on
 * the pointer. Show asks Find, which loads the theme and makes the one cursor surface at its first
 * call, then tries the part's names in turn. Without a theme both do nothing more, and the load is
 * not tried again.
 */
#include "WaylandCursor.h"

#include <cstdlib>
#include <span>

#include "Warnings.h"

namespace sys::wayland {

namespace {

constexpr int kDefaultSize = 24;

int ThemeSize() {
  const char* v = std::getenv("XCURSOR_SIZE");
  if (!v || !*v) return kDefaultSize;
  char* end = nullptr;
  const long size = std::strtol(v, &end, 10);
  // The whole value must be a number from 1 to 512: "32" gives 32, while "32px", "0" and "600"
  // give the default of 24.
  return *end == '\0' && size > 0 && size <= 512 ? static_cast<int>(size) : kDefaultSize;
}

// The names themes give each picture: the freedesktop one first, then the older X cursor names.
std::span<const char* const> NamesOf(FramePart part) {
  switch (part) {
    case FramePart::Left: {
      // Static, because the returned span only points at the array.
      static const char* const kNames[] = {"w-resize", "left_side", "ew-resize",
                                           "sb_h_double_arrow"};
      return kNames;
    }
    case FramePart::Right: {
      static const char* const kNames[] = {"e-resize", "right_side", "ew-resize",
                                           "sb_h_double_arrow"};
      return kNames;
    }
    case FramePart::Top: {
      static const char* const kNames[] = {"n-resize", "top_side", "ns-resize",
                                           "sb_v_double_arrow"};
      return kNames;
    }
    case FramePart::Bottom: {
      static const char* const kNames[] = {"s-resize", "bottom_side", "ns-resize",
                                           "sb_v_double_arrow"};
      return kNames;
    }
    case FramePart::TopLeft: {
      static const char* const kNames[] = {"nw-resize", "top_left_corner", "nwse-resize"};
      return kNames;
    }
    case FramePart::BottomRight: {
      static const char* const kNames[] = {"se-resize", "bottom_right_corner", "nwse-resize"};
      return kNames;
    }
    case FramePart::TopRight: {
      static const char* const kNames[] = {"ne-resize", "top_right_corner", "nesw-resize"};
      return kNames;
    }
    case FramePart::BottomLeft: {
      static const char* const kNames[] = {"sw-resize", "bottom_left_corner", "nesw-resize"};
      return kNames;
    }
    default: {
      static const char* const kNames[] = {"default", "left_ptr", "arrow"};
      return kNames;
    }
  }
}

}  // namespace

Cursors::Cursors(wl_compositor* compositor, wl_shm* shm) : compositor_(compositor), shm_(shm) {}

Cursors::~Cursors() {
  // The buffer attached to the surface belongs to the theme, so the surface goes first.
  if (surface_) wl_surface_destroy(surface_);
  if (theme_) wl_cursor_theme_destroy(theme_);
}

wl_cursor* Cursors::Find(FramePart part) {
  if (!loaded_) {
    // Loaded when the pointer first comes over a window: reading a theme costs more than the
    // rest of a start.
    loaded_ = true;
    const char* name = std::getenv("XCURSOR_THEME");
    // Size 24 at scale 2 asks for pictures of 48 pixels. A null name selects the library's default
    // theme.
    theme_ = wl_cursor_theme_load(name && *name ? name : nullptr, ThemeSize() * scale_, shm_);
    if (!theme_) PrintWarning("the cursor theme cannot be loaded; the pointer is the compositor's");
    if (theme_) surface_ = wl_compositor_create_surface(compositor_);
  }
  if (!theme_) return nullptr;
  for (const char* name : NamesOf(part)) {
    if (wl_cursor* c = wl_cursor_theme_get_cursor(theme_, name)) return c;
  }
  // A theme may lack the sizing arrows, so the plain arrow stands in; the test ends the recursion
  // when that is missing too.
  if (part != FramePart::Client) return Find(FramePart::Client);
  return nullptr;
}

void Cursors::Show(wl_pointer* pointer, std::uint32_t serial, FramePart part) {
  wl_cursor* cursor = Find(part);
  if (!cursor || cursor->image_count == 0) return;
  // The same picture under the same serial is already set. A new serial means the pointer has
  // entered anew, and the cursor must be set again.
  if (cursor == shown_ && serial == shownSerial_) return;
  shown_ = cursor;
  shownSerial_ = serial;
  // Only the first image is used, so an animated cursor stands still.
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return;
  wl_surface_set_buffer_scale(surface_, scale_);
  wl_surface_attach(surface_, buffer, 0, 0);
  // Damage is given in buffer pixels here, so the image's size is not divided by the scale. The
  // request needs a wl_surface of version 4.
  wl_surface_damage_buffer(surface_, 0, 0, static_cast<int>(image->width),
                           static_cast<int>(image->height));
  wl_surface_commit(surface_);
  // The hotspot counts in surface units: 10 pixels into the image at scale 2 is 5.
  wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int>(image->hotspot_x) / scale_,
                        static_cast<int>(image->hotspot_y) / scale_);
}

}  // namespace sys::wayland
