#!/usr/bin/env bash
# ArrowPair on a real X server: select a name, move it down with the spin button, close the
# window with Alt+F4, and expect exit code 0. The keyboard library is loaded once the window is
# up, before any key; a start whose fonts have not changed since the last loads neither fontconfig nor
# FreeType (nor the libpng FreeType brings), and draws with the glyphs kept from the last exactly
# what the last drew.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
cache=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$cache"' EXIT
start_xvfb

# A first start keeps the faces it chose (unless a font folder changed moments ago) and the
# glyphs it rendered; the next draws the same picture from them.
export XDG_CACHE_HOME="$cache"
CLASSIC_HOST=headless CLASSIC_PNG="$cache/cold.png" "$exe" >/dev/null || fail "the first start failed"
kept=no
if [[ ${LD_PRELOAD:-} == *libfreetype* ]]; then
  echo "note: FreeType is preloaded, so no glyphs are kept; not checked"
else
  [ -s "$cache/classicdesk/face-matches" ] && kept=yes
  [ -s "$cache/classicdesk/glyphs-$(basename "$exe")" ] || fail "no glyphs were kept"
  CLASSIC_HOST=headless CLASSIC_PNG="$cache/warm.png" "$exe" >/dev/null || fail "the next start failed"
  cmp -s "$cache/cold.png" "$cache/warm.png" || fail "the kept glyphs drew another picture"
fi

"$exe" &
pid=$!
wid=$(window_named "ArrowPair")
[ "$(xdotool getwindowname "$wid")" = "Использование компонента ArrowPair" ] || fail "caption"
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the list was not drawn"

# The list's rows are 13 px high from (127, 34); the selection colour is (10, 36, 106).
xdotool mousemove --window "$wid" 150 40 click 1
wait_for 5 pixel_is "$wid" 240 40 0a246a || fail "clicking a name did not select it"
# The down half of the spin button: (72, 56 + 39) to (105, 137).
xdotool mousemove --window "$wid" 88 120 click 1
wait_for 5 pixel_is "$wid" 240 53 0a246a || fail "the name did not move down"
[ "$(pixel "$wid" 240 40)" = "ffffff" ] || fail "the first row is still selected"

# The keyboard's map is read once the window is up and the program has nothing else to do, so
# that the first key finds it.
wait_for 5 grep -q libxkbcommon-x11 "/proc/$pid/maps" || fail "the keyboard map was not read while idle"
if [ "$kept" = yes ]; then
  for lib in libfontconfig libfreetype libpng; do
    grep -q "$lib" "/proc/$pid/maps" && fail "$lib was loaded though the faces and glyphs were kept"
  done
else
  echo "note: nothing was kept (a font folder changed moments ago, or the loader is redirected);" \
    "the libraries loaded are not checked"
fi
close_with_alt_f4 "$wid" "$pid"
echo "PASS"
