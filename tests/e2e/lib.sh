# Shared steps of the end-to-end tests: a private Xvfb and waiting with deadlines.

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 70 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -noreset -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    if wait_for 10 test -e "/tmp/.X11-unix/X$n"; then return 0; fi
    kill "$XVFB_PID" 2>/dev/null || true
  done
  echo "no display could be started" >&2
  return 1
}

stop_xvfb() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true; }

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
