#!/usr/bin/env bash
# ArrowPair started minimized without activation, under openbox: it starts iconic and inactive,
# and the first restore makes it active, with the focus rectangle on its list and the first key
# typed moving the selection.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
require_wm openbox
trap stop_xvfb EXIT
start_xvfb
start_wm openbox

is_iconic() { xprop -id "$1" WM_STATE | grep -q "window state: Iconic"; }
takes_focus() { xprop -id "$1" WM_HINTS | grep -q "accepts input or input focus: True"; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *\(0x[0-9a-f]*\).*/\1/p'; }

CLASSIC_SHOW=minnoactive "$exe" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 5 is_iconic "$wid" || fail "the window did not start minimized"
[ "$(active_window)" != "$(printf '0x%x' "$wid")" ] || fail "the window started active"
# Not to be given the focus is asked only while the window manager takes the window on.
wait_for 5 takes_focus "$wid" || fail "the window still refuses the focus while minimized"

# Restored as a taskbar does it; the list then shows its focus rectangle, dotted from (127, 34).
wmctrl -i -a "$wid"
wait_for 5 pixel_is "$wid" 127 34 000000 || fail "the restored window shows no focus rectangle"
xdotool key Down
wait_for 5 pixel_is "$wid" 240 40 0a246a || fail "the first key typed was lost"
close_by_wm "$wid" "$pid"
echo "PASS"
