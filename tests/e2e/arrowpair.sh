#!/usr/bin/env bash
# ArrowPair on a real X server: select a name, move it down with the spin button, close the
# window with Alt+F4, and expect exit code 0.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: no Xvfb/xdotool"; exit 77; }
trap stop_xvfb EXIT
start_xvfb

"$exe" &
pid=$!
wait_for 10 xdotool search --name "ArrowPair" || fail "no window appeared"
wid=$(xdotool search --name "ArrowPair" | head -n 1)
[ "$(xdotool getwindowname "$wid")" = "Использование компонента ArrowPair" ] || fail "caption"
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the list was not drawn"

# The list's rows are 13 px high from (127, 34); the selection colour is (10, 36, 106).
xdotool mousemove --window "$wid" 150 40 click 1
wait_for 5 pixel_is "$wid" 240 40 0a246a || fail "clicking a name did not select it"
# The down half of the spin button: (72, 56 + 39) to (105, 137).
xdotool mousemove --window "$wid" 88 120 click 1
wait_for 5 pixel_is "$wid" 240 53 0a246a || fail "the name did not move down"
[ "$(pixel "$wid" 240 40)" = "ffffff" ] || fail "the first row is still selected"

# Real key presses (XTEST) go to the window under the pointer when no window manager runs.
xdotool mousemove --window "$wid" 200 100
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "Alt+F4 did not close the window"; }
wait "$pid" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS"
