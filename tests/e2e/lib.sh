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
  # The window manager runs in a session of its own, with its D-Bus helpers: all of it is killed
  # outright, before the server, as one that is told to end while its server goes away can hang
  # (fluxbox does).
  if [ -n "${WM_PID:-}" ]; then
    kill -KILL -- -"$WM_PID" 2>/dev/null
    wait "$WM_PID" 2>/dev/null || true
  fi
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${XVFB_DIR:-}" ] && rm -rf "$XVFB_DIR" 2>/dev/null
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

# pixel WINDOW X Y: the colour at (X, Y) of the window, as rrggbb; nothing once the window is
# gone (import then waits for ever, so it is given a deadline of its own).
pixel() {
  timeout 5 import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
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

# require_wm NAME: skips the test (exit 77) unless that window manager (openbox, xfwm4,
# xfwm4-compositing, fluxbox) and the tools that drive it are installed.
require_wm() {
  local tools=("${1%-compositing}" wmctrl xprop xwininfo)
  [ "${1%-compositing}" = xfwm4 ] && tools+=(dbus-run-session)
  for t in "${tools[@]}"; do
    command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
  done
}

# start_wm NAME: runs that window manager on the display, with a home of its own so that no user
# settings count, and waits until it has taken charge. xfwm4-compositing is xfwm4 with its
# compositor (Composite, Damage and Render, which Xvfb has), told not to wait for the vertical
# blank: Xvfb has none, and with its default xfwm4 does not composite there.
start_wm() {
  local cmd
  case "$1" in
    openbox) cmd=(openbox --sm-disable) ;;
    # xfwm4 reads its settings over D-Bus and ends without a session bus.
    xfwm4) cmd=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
    xfwm4-compositing)
      cmd=(dbus-run-session -- xfwm4 --compositor=on --vblank=off --sm-client-disable) ;;
    fluxbox) cmd=(fluxbox) ;;
    *) fail "unknown window manager $1" ;;
  esac
  mkdir -p "$XVFB_DIR/home/.fluxbox"
  # Else fluxbox sets a wallpaper and, as the tool for it is missing, says so in a window.
  echo "background: none" >"$XVFB_DIR/home/.fluxbox/overlay"
  HOME="$XVFB_DIR/home" XDG_CONFIG_HOME="$XVFB_DIR/home/.config" NO_AT_BRIDGE=1 \
    setsid "${cmd[@]}" >/dev/null 2>&1 &
  WM_PID=$!
  wait_for 10 wm_running || fail "$1 did not start"
}

# A window manager has taken charge once a window mapped now gets framed (WM_STATE). One still
# starting may drop the request to map (openbox does), so each try maps a new window.
wm_running() {
  local probe wid ok=1
  xmessage -name classic-wm-probe -geometry 1x1+0+0 " " >/dev/null 2>&1 &
  probe=$!
  if wait_for 1 xdotool search --classname classic-wm-probe; then
    wid=$(xdotool search --classname classic-wm-probe | head -n 1)
    wait_for 1 has_wm_state "$wid" && ok=0
  fi
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null || true
  return $ok
}

has_wm_state() { xprop -id "$1" WM_STATE | grep -q "window state"; }

# client_size WINDOW: the client area as WIDTHxHEIGHT.
client_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
size_is() { [ "$(client_size "$1")" = "$2" ]; }

# frame_extents WINDOW: the window manager's frame as "LEFT RIGHT TOP BOTTOM".
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}

# close_by_wm WINDOW PID: closes the window as the window manager's close box does and expects
# the program to end with exit code 0.
close_by_wm() {
  wmctrl -i -c "$1"
  wait_for 5 bash -c "! kill -0 $2" || { kill "$2"; fail "closing did not end the program"; }
  local code=0
  wait "$2" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
}
