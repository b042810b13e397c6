#!/usr/bin/env bash
# ArrowPair whose X server goes away ends as at a logout, with exit code 0, and says once on
# standard error that the connection to the display was lost.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
trap stop_xvfb EXIT
start_xvfb

err="$XVFB_DIR/stderr"
"$exe" 2>"$err" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the list was not drawn"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
wait_for 5 bash -c "! kill -0 $pid" || { kill "$pid"; fail "the program went on without its display"; }
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
expected="Arrowpair: the connection to the display \"$DISPLAY\" was lost"
[ "$(cat "$err")" = "$expected" ] || fail "standard error: $(cat "$err")"
echo "PASS"
