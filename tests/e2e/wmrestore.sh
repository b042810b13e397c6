#!/usr/bin/env bash
# ArrowPair under a real window manager (the second argument: openbox, xfwm4 or fluxbox): the
# window opens at its designed outer size of 370 x 219 in that window manager's frame, and comes
# back to that size when restored after maximizing, after full screen, and after starting
# maximized.
set -euo pipefail
exe="$1"
wm="$2"
. "$(dirname "$0")/lib.sh"
require_x_tools
require_wm "$wm"
trap stop_xvfb EXIT
start_xvfb
start_wm "$wm"

has_frame() { [ -n "$(frame_extents "$1")" ]; }

screen_sized() {
  local size
  size=$(client_size "$1")
  [ "${size%x*}" -ge 1000 ] && [ "${size#*x}" -ge 700 ]
}

# restores WINDOW ROW STATE...: sets the window manager state, waits until the window fills the
# screen, takes it back, and expects the designed size; then clicks the list's row ROW and, once
# the program has shown the selection, expects that size still (it no longer fights the window
# manager's configures).
restores() {
  local wid=$1 row=$2
  shift 2
  if [ $# -gt 0 ]; then
    wmctrl -i -r "$wid" -b "add,$1"
    wait_for 5 screen_sized "$wid" || fail "$1: the window did not fill the screen"
  fi
  local state=${1:-maximized_vert,maximized_horz}
  wmctrl -i -r "$wid" -b "remove,$state"
  wait_for 5 size_is "$wid" "$designed" ||
    fail "$state: restored to $(client_size "$wid"), not $designed"
  local y=$((40 + row * 13))
  xdotool mousemove --window "$wid" 150 "$y" click 1
  wait_for 5 pixel_is "$wid" 240 "$y" 0a246a || fail "$state: the click on row $row was not shown"
  size_is "$wid" "$designed" || fail "$state: the size went on to $(client_size "$wid")"
}

"$exe" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 5 has_frame "$wid" || fail "$wm set no frame extents"
read -r left right top bottom <<<"$(frame_extents "$wid")"
designed="$((370 - left - right))x$((219 - top - bottom))"
wait_for 5 size_is "$wid" "$designed" || fail "opened at $(client_size "$wid"), not $designed"
restores "$wid" 0 maximized_vert,maximized_horz
restores "$wid" 1 fullscreen
close_by_wm "$wid" "$pid"

CLASSIC_SHOW=maximized "$exe" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 5 screen_sized "$wid" || fail "a maximized start did not fill the screen"
restores "$wid" 2
close_by_wm "$wid" "$pid"
echo "PASS"
