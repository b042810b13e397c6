#!/usr/bin/env bash
# ArrowPair resized to 65535 x 65535 (17 GB of pixels) with under 4 GB of address space: the
# window is painted as far as its surface's bound reaches, and Alt+F4 still ends the program
# with exit code 0. The second argument is ON in a sanitizer build, whose shadow memory needs
# terabytes of address space: there the address space is not limited.
set -euo pipefail
exe="$1"
sanitize="${2:-OFF}"
. "$(dirname "$0")/lib.sh"
require_x_tools
trap stop_xvfb EXIT
start_xvfb

if [ "$sanitize" = ON ]; then
  "$exe" &
else
  (ulimit -v 4000000 && exec "$exe") &
fi
pid=$!
wid=$(window_named "ArrowPair")
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the list was not drawn"
xdotool windowsize "$wid" 65535 65535
# The window lies at the screen's origin; this point is far outside its designed client area.
painted_far_out() { kill -0 "$pid" && pixel_is "$wid" 1000 700 d4d0c8; }
wait_for 10 painted_far_out || fail "the enlarged window was not painted (the program ended?)"
close_with_alt_f4 "$wid" "$pid"
echo "PASS"
