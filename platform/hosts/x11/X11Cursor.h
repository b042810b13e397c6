#pragma once
// The pointer's picture over the windows. The arrow of the desktop's cursor theme, in the size it
// asks for, comes through libxcb-cursor, loaded when first needed rather than linked: loading it
// and reading a theme cost about as much as the rest of a start, so the host asks for the arrow
// only once the pointer comes over one of its windows. Until then, and where no installed theme
// has an arrow, the pointer is the server's own cursor-font arrow.
#include <xcb/xcb.h>

#include <string>

#include "X11Display.h"

namespace sys::x11 {

// What decides which arrow a theme gives.
struct CursorChoice {
  std::string theme;  // empty: the "default" theme
  int size = 0;       // in pixels; 0: from the dots per inch, else from the screen's size
  int dpi = 0;        // the desktop's dots per inch, 0 when it gives none

  friend bool operator==(const CursorChoice&, const CursorChoice&) = default;
};

// The classic arrow, a white arrow with a black rim, from the server's cursor font: no file to
// read and no answer to wait for.
xcb_cursor_t CreateFontArrow(xcb_connection_t* conn);

// The arrow ("left_ptr") of the chosen theme, or of the themes it inherits from, or of the
// "default" theme when it has none; the cursor-font arrow when none of them has one. XCB_NONE,
// with the reason in `problem`, when libxcb-cursor cannot be loaded or started.
xcb_cursor_t LoadThemedArrow(const Display& display, const CursorChoice& choice,
                             std::string& problem);

// Whether a theme of that name is installed in one of the folders libxcb-cursor searches
// (XCURSOR_PATH, else ~/.icons, /usr/share/icons, /usr/share/pixmaps and /usr/X11R6/lib/X11/icons).
bool CursorThemeInstalled(const std::string& theme);

}  // namespace sys::x11
