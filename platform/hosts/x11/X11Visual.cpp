/*
 * Walks the screen's depths and their visuals, filtering by pixel size and then by channel masks.
 * A root visual that fits ends the search at once; otherwise the best candidate seen is used after
 * the loop. The display's connection and screen must be set beforehand.
 */
#include "X11Visual.h"

namespace sys::x11 {

namespace {

bool IsRgb888(const xcb_visualtype_t& v) {
  return v._class == XCB_VISUAL_CLASS_TRUE_COLOR && v.red_mask == 0xFF0000 &&
         v.green_mask == 0xFF00 && v.blue_mask == 0xFF;
}

// Depth counts the meaningful bits, not the storage: a server may pack depth 24 into 24-bit
// pixels, which fails here.
bool HasBits32(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == depth) return it.data->bits_per_pixel == 32;
  }
  return false;
}

}  // namespace

bool ChooseVisual(const xcb_setup_t* setup, Display& display) {
  xcb_screen_t* screen = display.screen;
  const xcb_visualtype_t* fallback = nullptr;
  std::uint8_t fallbackDepth = 0;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    const std::uint8_t depth = d.data->depth;
    if ((depth != 24 && depth != 32) || !HasBits32(setup, depth)) continue;
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (!IsRgb888(*v.data)) continue;
      if (v.data->visual_id == screen->root_visual) {
        display.visual = v.data->visual_id;
        display.depth = depth;
        display.colormap = screen->default_colormap;
        return true;
      }
      // Depth 24 first: a 32-bit visual would make our zero alpha byte transparent.
      if (!fallback || (depth == 24 && fallbackDepth != 24)) {
        fallback = v.data;
        fallbackDepth = depth;
      }
    }
  }
  if (!fallback) return false;
  display.visual = fallback->visual_id;
  display.depth = fallbackDepth;
  // The default colormap belongs to the root visual, and the server refuses a window whose
  // colormap was made for a different visual.
  display.colormap = xcb_generate_id(display.conn);
  xcb_create_colormap(display.conn, XCB_COLORMAP_ALLOC_NONE, display.colormap, screen->root,
                      display.visual);
  return true;
}

}  // namespace sys::x11
