#pragma once
// The classic window frame a Wayland host draws itself where the compositor draws none: the sizing
// border, the caption bar in the active or inactive caption colours with the window's icon and
// caption, and the minimize, maximize (restore) and close boxes. A pure module: the frame's state
// in, pixels and the part under a point out; the host owns the surface and the input.
#include <string>
#include <vector>

#include "Geometry.h"
#include "Icon.h"
#include "Surface.h"

namespace sys::wayland {

// What a point of the frame is for, as the classic hit-test codes name them.
enum class FramePart {
  None,  // outside the window
  Client,
  Caption,
  SystemMenu,  // the icon at the caption's left: the window menu
  MinimizeBox,
  MaximizeBox,  // maximize, or restore when maximized
  CloseBox,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// The frame's width on each side of the client area, in pixels.
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct FrameState {
  Size outer;           // the whole window, frame included
  std::string caption;  // UTF-8
  // The window's icon in the sizes it comes in; the frame draws the small one (16 pixels, or the
  // nearest, scaled). Not owned; may be null.
  const std::vector<IconImage>* icons = nullptr;
  bool active = true;      // the active or the inactive caption colours
  bool sizeable = true;    // a sizing border and the minimize and maximize boxes; false for a box
  bool maximized = false;  // no sizing border, the maximize box shows restore
  // The box held down with the pointer over it, drawn pushed; None when none.
  FramePart pushed = FramePart::None;
};

// The frame around a client area: 4 pixels at the sides and bottom, the caption bar and the
// border above, together 8 pixels of the width and 34 of the height for a sizeable window (as the
// window descriptions were made); a maximized window has no sizing border.
FrameInsets ClassicFrameInsets(const FrameState& state);

// Paints the frame into `surface` (the size of `state.outer`), leaving the client area's pixels
// as they are.
void PaintClassicFrame(Surface& surface, const FrameState& state);

// The part of the frame at `p` (window coordinates). The sizing corners reach along the edges as
// far as the caption is high, as the classic frame's do.
FramePart HitTestClassicFrame(const FrameState& state, Point p);

// Where a part is (window coordinates), for damage after a change; empty for None, Client and the
// edges.
Rect ClassicFramePartRect(const FrameState& state, FramePart part);

// The entries of the window menu, in order, and which of them a window in `state` offers.
enum class WindowMenuItem { Restore, Move, Size, Minimize, Maximize, Close };
struct WindowMenuEntry {
  WindowMenuItem item;
  const char* text;  // with the accelerator's ampersand: "&Restore", "&Move", ...
  bool enabled;
};
std::vector<WindowMenuEntry> ClassicWindowMenu(const FrameState& state);

// The window menu as a classic popup menu: its size, its pixels with one entry highlighted (or
// none, -1), and the entry at a point (-1 for none or a separator).
Size ClassicWindowMenuSize(const std::vector<WindowMenuEntry>& entries);
void PaintClassicWindowMenu(Surface& surface, const std::vector<WindowMenuEntry>& entries,
                            int highlighted);
int HitTestClassicWindowMenu(const std::vector<WindowMenuEntry>& entries, Point p);

}  // namespace sys::wayland
