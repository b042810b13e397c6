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
  bool active = true;       // the active or the inactive caption colours
  bool sizeable = true;     // a sizing border and the minimize and maximize boxes; false for a box
  bool maximized = false;   // no sizing border, the maximize box shows restore
  bool fullscreen = false;  // no frame at all: the client area is the whole window
  // The box held down with the pointer over it, drawn pushed; None when none.
  FramePart pushed = FramePart::None;
};

// The frame around a client area: 4 pixels at the sides and bottom, the caption bar and the
// border above, together 8 pixels of the width and 34 of the height for a sizeable window (as the
// window descriptions were made); a maximized window has no sizing border. The border is the
// raised 2-px window edge and 2 px of face, the caption 25 pixels of bar and a line of face under
// it. A window that does not size has a fixed border of 3 pixels (the edge and 1 px of face):
// 6 of the width and 32 of the height. A maximized window has the caption alone: 26 at the top.
FrameInsets ClassicFrameInsets(const FrameState& state);

// Paints the frame into `surface` (the size of `state.outer`), leaving the client area's pixels
// as they are.
void PaintClassicFrame(Surface& surface, const FrameState& state);

// The part of the frame at `p` (window coordinates). The sizing corners reach along the edges as
// far as the caption is high, as the classic frame's do. The fixed border of a window that does
// not size never sizes it: it is Caption, and moves the window. Without an icon there is no
// SystemMenu part.
FramePart HitTestClassicFrame(const FrameState& state, Point p);

// Where a part is (window coordinates), for damage after a change; empty for None, Client and the
// edges.
Rect ClassicFramePartRect(const FrameState& state, FramePart part);

// The entries of the window menu, in order, and which of them a window in `state` offers.
enum class WindowMenuItem { Restore, Move, Size, Minimize, Maximize, Close };
struct WindowMenuEntry {
  WindowMenuItem item;
  // With the accelerator's ampersand: "&Restore", "&Move", ...; a shortcut follows a tab:
  // "&Close\tAlt+F4".
  const char* text;
  bool enabled;
};
std::vector<WindowMenuEntry> ClassicWindowMenu(const FrameState& state);

// The window menu as a classic popup menu: its size, its pixels with one entry highlighted (or
// none, -1), and the entry at a point (-1 for none or a separator). A separator stands before
// Close. A disabled entry is found too, as a classic menu highlights it; it is not to be chosen.
Size ClassicWindowMenuSize(const std::vector<WindowMenuEntry>& entries);
void PaintClassicWindowMenu(Surface& surface, const std::vector<WindowMenuEntry>& entries,
                            int highlighted);
int HitTestClassicWindowMenu(const std::vector<WindowMenuEntry>& entries, Point p);

}  // namespace sys::wayland
