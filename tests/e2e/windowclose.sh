#!/usr/bin/env bash
# ArrowPair's window destroyed by another client (xdotool windowclose) is closed as by its close
# box: the program ends with exit code 0.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
trap stop_xvfb EXIT
start_xvfb

"$exe" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the list was not drawn"
xdotool windowclose "$wid"
wait_for 5 bash -c "! kill -0 $pid" || { kill "$pid"; fail "the program went on without its window"; }
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS"
