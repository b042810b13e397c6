#!/usr/bin/env bash
# ArrowPair under a real window manager (the second argument: openbox, xfwm4 or fluxbox), or with
# --wayland on weston in the frame the Wayland host draws: the window opens at its designed outer
# size of 370 x 219, and comes back to that size when restored after maximizing, after full
# screen, and after starting maximized. On weston the compositor's own bindings (Super+Shift+M,
# Super+Shift+F) maximize and fill the screen, and so do the frame's caption (a double click)
# and its window menu (Alt+Space, then X; R restores).
#   wmrestore.sh PROGRAM WINDOW-MANAGER
#   wmrestore.sh --wayland PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
wm="${2:-}"
. "$(dirname "$0")/lib.sh"
require_host
[ "$HOST" = x11 ] && require_wm "$wm"
trap stop_xvfb EXIT
start_display
[ "$HOST" = x11 ] && start_wm "$wm"

has_frame() { [ -n "$(frame_extents "$WIN")" ]; }

# outer_size: the window's size with its frame on weston's output, as WIDTHxHEIGHT.
outer_size() {
  local box
  weston_shot "$XVFB_DIR/outer.png" && box=$(windows_box "$XVFB_DIR/outer.png") &&
    cut -d' ' -f3,4 <<<"$box" | tr ' ' x
}

# at_designed_size: on X11 the client area the window manager's frame leaves of 370 x 219; on
# Wayland the outer size itself.
at_designed_size() {
  if [ "$HOST" = x11 ]; then
    size_is "$WIN" "$designed"
  else
    [ "$(outer_size)" = 370x219 ]
  fi
}
size_now() { if [ "$HOST" = x11 ]; then client_size "$WIN"; else outer_size; fi; }

screen_sized() {
  local size
  if [ "$HOST" = x11 ]; then
    size=$(client_size "$WIN")
    [ "${size%x*}" -ge 1000 ] && [ "${size#*x}" -ge 700 ]
  else
    weston_shot "$XVFB_DIR/outer.png" &&
      [ "$(windows_box "$XVFB_DIR/outer.png")" = "0 0 $WESTON_WIDTH $WESTON_HEIGHT" ]
  fi
}

# The window menu is up once the output shows more than BEFORE-PNG did.
menu_up() { weston_shot "$XVFB_DIR/menu.png" && [ "$(pixels_differing "$1" "$XVFB_DIR/menu.png")" != 0 ]; }
# menu_item LETTER: the window menu from the keyboard, and the item of that letter.
menu_item() {
  weston_shot "$XVFB_DIR/before-menu.png"
  xdotool key alt+space
  wait_for 5 menu_up "$XVFB_DIR/before-menu.png" || fail "Alt+Space showed no window menu"
  xdotool key "$1"
}
caption_double_click() {
  weston_caption || fail "no caption bar"
  local x y _w h
  read -r x y _w h <<<"$CAPTION"
  weston_pointer_to $((x + 100)) $((y + h / 2))
  xdotool click --repeat 2 --delay 80 1
}

# to_state HOW / from_state HOW: into and out of a state: on X11 by the window manager's state of
# that name; on Wayland by the compositor's binding (maximized, fullscreen), the caption or the
# window menu.
to_state() {
  case "$HOST/$1" in
    x11/*) wmctrl -i -r "$WIN" -b "add,$1" ;;
    wayland/maximized) xdotool key super+shift+m ;;
    wayland/fullscreen) xdotool key super+shift+f ;;
    wayland/caption) caption_double_click ;;
    wayland/menu) menu_item x ;;
  esac
}
from_state() {
  case "$HOST/$1" in
    x11/*) wmctrl -i -r "$WIN" -b "remove,$1" ;;
    wayland/maximized) xdotool key super+shift+m ;;
    wayland/fullscreen) xdotool key super+shift+f ;;
    wayland/caption) caption_double_click ;;
    wayland/menu) menu_item r ;;
  esac
}

# restores ROW HOW [into]: puts the window into the state (unless it started in it), waits until
# it fills the screen, takes it back, and expects the designed size; then clicks the list's row
# ROW and, once the program has shown the selection, expects that size still (it no longer
# fights the window manager's configures).
restores() {
  local row=$1 how=$2
  if [ "${3:-}" = into ]; then
    to_state "$how"
    wait_for 5 screen_sized || fail "$how: the window did not fill the screen"
    # As a window manager drops its frame for a full-screen window, the Wayland host draws none.
    if [ "$HOST/$how" = wayland/fullscreen ] && weston_caption; then
      fail "full screen on weston keeps the caption bar at $CAPTION"
    fi
  fi
  from_state "$how"
  wait_for 5 at_designed_size || fail "$how: restored to $(size_now), not the designed size"
  [ "$HOST" = wayland ] && await_window "$pid" ArrowPair
  local y=$((40 + row * 13))
  client_click 150 "$y"
  wait_for 5 client_pixel_is 240 "$y" 0a246a || fail "$how: the click on row $row was not shown"
  at_designed_size || fail "$how: the size went on to $(size_now)"
}

if [ "$HOST" = x11 ]; then
  maximized=maximized_vert,maximized_horz
  ways=("$maximized" fullscreen)
else
  maximized=maximized
  ways=(maximized fullscreen caption menu)
fi

"${ON_HOST[@]}" "$exe" &
pid=$!
await_window "$pid" "ArrowPair"
if [ "$HOST" = x11 ]; then
  wait_for 5 has_frame || fail "$wm set no frame extents"
  read -r left right top bottom <<<"$(frame_extents "$WIN")"
  designed="$((370 - left - right))x$((219 - top - bottom))"
fi
wait_for 5 at_designed_size || fail "opened at $(size_now), not the designed size"
row=0
for how in "${ways[@]}"; do
  restores "$row" "$how" into
  row=$((row + 1))
done
close_by_frame "$pid"

CLASSIC_SHOW=maximized "${ON_HOST[@]}" "$exe" &
pid=$!
[ "$HOST" = x11 ] && WIN=$(window_named "ArrowPair")
wait_for 10 screen_sized || fail "a maximized start did not fill the screen"
restores "$row" "$maximized"
close_by_frame "$pid"
pass
