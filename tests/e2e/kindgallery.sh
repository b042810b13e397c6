#!/usr/bin/env bash
# KindGallery on a real X server, or with --wayland on weston: Tab three times then Enter ends it
# with exit code 0, as does a click on the close button, and, in the Russian layout, the capital
# of its accelerator, not the small letter: typed as the first input after the start, and as the
# first key after the layout was set while the program ran, each time at once and in one burst
# with no gap. Held on the close button while Tab moves the focus on, the release over it ends
# nothing. On weston the layouts are the X server's, which its X11 back end follows.
#   kindgallery.sh [--wayland] PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
require_host
trap stop_xvfb EXIT
start_display

# The black frame of the active button on its top-left pixel: BitBtn1 at (8, 8), BitBtn2 at
# (120, 8), BitBtn4 (the close button) at (120, 40).
start() {
  "${ON_HOST[@]}" "$exe" &
  pid=$!
  await_window "$pid" "Варианты исполнения кнопки TBitBtn"
  wait_for 10 client_pixel_is 8 8 000000 || fail "BitBtn1 was not drawn with the focus"
  # Keys go to the window under the pointer when no window manager runs: an empty corner.
  client_point 455 165
}
expect_exit_0() { expect_exit "$pid" 0 "$1"; }

start
if [ "$HOST" = x11 ]; then
  [ "$(xdotool getwindowname "$WIN")" = "Варианты исполнения кнопки TBitBtn " ] || fail "caption"
fi
xdotool key Tab Tab Tab
wait_for 5 client_pixel_is 120 40 000000 || fail "three Tabs did not reach the close button"
[ "$(client_pixel 8 8)" != "000000" ] || fail "BitBtn1 kept its frame"
xdotool key Return
expect_exit_0 "Enter on the close button"

start
client_click 172 52
expect_exit_0 "a click on the close button"

# Pushed, the close button shows the shadow inside its black frame at (121, 52); BitBtn5 is next
# in tab order, at (8, 72), and BitBtn6 after it, at (120, 72).
start
client_point 172 52
xdotool mousedown 1
wait_for 5 client_pixel_is 121 52 808080 || fail "the close button was not drawn pushed"
xdotool key Tab
wait_for 5 client_pixel_is 8 72 000000 || fail "Tab did not move the focus on during the press"
xdotool mouseup 1 key Tab
wait_for 5 client_pixel_is 120 72 000000 || fail "the release over the close button ended the program"
kill -0 "$pid" || fail "the release over the close button ended the program"
xdotool key shift+Tab shift+Tab Return
expect_exit_0 "Enter on the close button after the press was taken away"

if command -v setxkbmap >/dev/null; then
  setxkbmap -display "$DISPLAY" us,ru
  start
  # The second group, as a layout switch gives it.
  xdotool key ISO_Next_Group
  xdotool key Cyrillic_ze Tab
  wait_for 5 client_pixel_is 120 8 000000 || fail "the Tab after a small з did not arrive"
  kill -0 "$pid" || fail "the small з ended the program"
  xdotool key Cyrillic_ZE
  expect_exit_0 "the capital З"

  setxkbmap -display "$DISPLAY" ru
  start
  xdotool key --delay 0 shift+Cyrillic_ze
  expect_exit_0 "Shift+З as the first input"

  # With a key typed in the first layout, and with none.
  for before in Tab ""; do
    setxkbmap -display "$DISPLAY" us
    start
    if [ -n "$before" ]; then
      xdotool key "$before"
      wait_for 5 client_pixel_is 120 8 000000 || fail "the Tab in the US layout did not arrive"
    fi
    setxkbmap -display "$DISPLAY" ru
    xdotool key --delay 0 shift+Cyrillic_ze
    expect_exit_0 "one Shift+З after the layout changed${before:+ (after a $before)}"
  done
fi
echo "PASS"
