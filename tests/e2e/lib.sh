# Shared steps of the end-to-end tests: a private Xvfb and waiting with deadlines.

# Starts Xvfb on a display it picks itself (-displayfd, so that tests running side by side never
# share one) and exports DISPLAY.
start_xvfb() {
  local fifo
  XVFB_DIR=$(mktemp -d)
  fifo="$XVFB_DIR/display"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  wait_for 10 test -s "$fifo" || { echo "no display could be started" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$fifo")"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${XVFB_DIR:-}" ] && rm -rf "$XVFB_DIR"
  return 0
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds or the deadline passes.
wait_for() {
  local deadline=$(( $(date +%s%N) / 1000000 + $1 * 1000 ))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $(( $(date +%s%N) / 1000000 )) -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# pixel WINDOW X Y: the colour at (X, Y) of the window, as rrggbb.
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f' | head -n 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# pixel_is WINDOW X Y RRGGBB: whether the window shows that colour there now.
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }

# Skips the test (exit 77) unless the X tools it drives are installed.
require_x_tools() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: no Xvfb/xdotool"; exit 77; }
}

# window_named NAME: waits for a top-level window of that name and prints its id.
window_named() {
  wait_for 10 xdotool search --name "$1" || fail "no window named \"$1\" appeared"
  xdotool search --name "$1" | head -n 1
}

# close_with_alt_f4 WINDOW PID: presses Alt+F4 over the window (real key presses go to the window
# under the pointer when no window manager runs) and expects the program to end with exit code 0.
close_with_alt_f4() {
  xdotool mousemove --window "$1" 20 20
  xdotool key alt+F4
  for _ in $(seq 100); do kill -0 "$2" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$2" 2>/dev/null && { kill "$2"; fail "Alt+F4 did not close the window"; }
  local code=0
  wait "$2" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
}
