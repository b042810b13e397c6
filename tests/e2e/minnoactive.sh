#!/usr/bin/env bash
# ArrowPair started minimized without activation, under openbox: it starts iconic and inactive,
# and the first restore makes it active, with the focus rectangle on its list and the first key
# typed moving the selection. With --wayland, on weston, which lets no window start minimized:
# shown, it minimizes itself at once, and weston's window switcher (Super+Tab) brings it back,
# with its focus rectangle and the first key typed moving the selection.
#   minnoactive.sh [--wayland] PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
require_host
[ "$HOST" = x11 ] && require_wm openbox
trap stop_xvfb EXIT
start_display
[ "$HOST" = x11 ] && start_wm openbox

is_iconic() { xprop -id "$1" WM_STATE | grep -q "window state: Iconic"; }
takes_focus() { xprop -id "$1" WM_HINTS | grep -q "accepts input or input focus: True"; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *\(0x[0-9a-f]*\).*/\1/p'; }

if [ "$HOST" = x11 ]; then
  CLASSIC_SHOW=minnoactive "${ON_HOST[@]}" "$exe" &
else
  # Its own trace says when it has asked to be minimized.
  CLASSIC_SHOW=minnoactive WAYLAND_DEBUG=1 "${ON_HOST[@]}" "$exe" 2>"$XVFB_DIR/trace" &
fi
pid=$!
if [ "$HOST" = x11 ]; then
  WIN=$(window_named "ArrowPair")
  wait_for 5 is_iconic "$WIN" || fail "the window did not start minimized"
  [ "$(active_window)" != "$(printf '0x%x' "$WIN")" ] || fail "the window started active"
  # Not to be given the focus is asked only while the window manager takes the window on.
  wait_for 5 takes_focus "$WIN" || fail "the window still refuses the focus while minimized"
  # Restored as a taskbar does it.
  wmctrl -i -a "$WIN"
else
  # Shown for its first picture and minimized at once, it may be gone before a screenshot.
  wait_for 10 grep -q 'xdg_toplevel@[0-9]*\.set_minimized()' "$XVFB_DIR/trace" ||
    fail "the window did not ask to be minimized"
  wait_for 3 weston_output_empty || fail "CLASSIC_SHOW=minnoactive: the window stays shown on weston"
  xdotool keydown super key Tab
  xdotool keyup super
  await_window "$pid" ArrowPair
fi
# The list shows its focus rectangle, dotted from (127, 34).
wait_for 5 client_pixel_is 127 34 000000 || fail "the restored window shows no focus rectangle"
[ "$HOST" = x11 ] || client_point 300 160
xdotool key Down
wait_for 5 client_pixel_is 240 40 0a246a || fail "the first key typed was lost"
close_by_frame "$pid"
pass
