#!/usr/bin/env bash
# ArrowPair on a real X server, or with --wayland on weston: select a name, move it down with the
# spin button, close the window with Alt+F4, and expect exit code 0. The keyboard library is
# loaded once the window is up, before any key; a start whose fonts have not changed since the
# last loads neither fontconfig nor FreeType (nor the libpng FreeType brings), and draws with the
# glyphs kept from the last exactly what the last drew.
#   arrowpair.sh [--wayland] PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
require_host
cache=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$cache"' EXIT
start_display

# A first start keeps the faces it chose (unless a font folder changed moments ago) and the
# glyphs it rendered; the next draws the same picture from them. On X11 the first start is a
# headless one, whose picture is the client area's; on Wayland, where the caption's text is drawn
# too, a start on weston, whose whole window, frame and all, the next must show again.
export XDG_CACHE_HOME="$cache"
# window_picture FILE: the window on weston's output, with its frame, once its list is drawn.
window_picture() {
  wait_for 10 client_pixel_is 126 33 404040 || fail "the list was not drawn"
  weston_shot "$cache/shot.png" && crop_to "$cache/shot.png" "$(windows_box "$cache/shot.png")" "$1"
}
if [ "$HOST" = x11 ]; then
  CLASSIC_HOST=headless CLASSIC_PNG="$cache/cold.png" "$exe" >/dev/null || fail "the first start failed"
else
  "${ON_HOST[@]}" "$exe" &
  pid=$!
  await_window "$pid" "ArrowPair"
  window_picture "$cache/cold.png"
  close_by_alt_f4 "$pid"
fi
kept=no
if [[ ${LD_PRELOAD:-} == *libfreetype* ]]; then
  echo "note: FreeType is preloaded, so no glyphs are kept; not checked"
else
  [ -s "$cache/classicdesk/face-matches" ] && kept=yes
  [ -s "$cache/classicdesk/glyphs-$(basename "$exe")" ] || fail "no glyphs were kept"
  if [ "$HOST" = x11 ]; then
    CLASSIC_HOST=headless CLASSIC_PNG="$cache/warm.png" "$exe" >/dev/null || fail "the next start failed"
    cmp -s "$cache/cold.png" "$cache/warm.png" || fail "the kept glyphs drew another picture"
  fi
fi

"${ON_HOST[@]}" "$exe" &
pid=$!
await_window "$pid" "ArrowPair"
# The title the compositor gets is checked by wmprotocols.sh.
if [ "$HOST" = x11 ]; then
  [ "$(xdotool getwindowname "$WIN")" = "Использование компонента ArrowPair" ] || fail "caption"
fi
wait_for 10 client_pixel_is 126 33 404040 || fail "the list was not drawn"
if [ "$HOST" = wayland ] && [ "$kept" = yes ]; then
  window_picture "$cache/warm.png"
  [ "$(pixels_differing "$cache/cold.png" "$cache/warm.png")" = 0 ] ||
    fail "the kept glyphs drew another window ($(pixels_differing "$cache/cold.png" "$cache/warm.png") pixels)"
fi

# The list's rows are 13 px high from (127, 34); the selection colour is (10, 36, 106).
client_click 150 40
wait_for 5 client_pixel_is 240 40 0a246a || fail "clicking a name did not select it"
# The down half of the spin button: (72, 56 + 39) to (105, 137).
client_click 88 120
wait_for 5 client_pixel_is 240 53 0a246a || fail "the name did not move down"
[ "$(client_pixel 240 40)" = "ffffff" ] || fail "the first row is still selected"

# The keyboard's map is read once the window is up and the program has nothing else to do, so
# that the first key finds it: through the X server's keyboard extension on X11, from the
# compositor's keymap on Wayland.
xkb=libxkbcommon-x11
[ "$HOST" = wayland ] && xkb=libxkbcommon
wait_for 5 grep -q "$xkb" "/proc/$pid/maps" || fail "the keyboard map was not read while idle"
if [ "$kept" = yes ]; then
  for lib in libfontconfig libfreetype libpng; do
    grep -q "$lib" "/proc/$pid/maps" && fail "$lib was loaded though the faces and glyphs were kept"
  done
else
  echo "note: nothing was kept (a font folder changed moments ago, or the loader is redirected);" \
    "the libraries loaded are not checked"
fi
close_by_alt_f4 "$pid"
echo "PASS"
