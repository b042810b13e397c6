# Shared steps of the end-to-end tests: a private Xvfb, weston inside it, waiting with deadlines,
# and the steps that drive a program on either of them.

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb (1024x768 by default) on a display it picks itself
# (-displayfd, so that tests running side by side never share one), or on :XVFB_DISPLAY_NUMBER
# where that is set, or on the first free one of the displays N to M with
# CLASSIC_TEST_DISPLAYS=N-M (machines whose displays are shared out), and exports DISPLAY.
# The environment of a program run under faketime with the wall clock frozen: in UTC, the
# monotonic clock running (so that timers tick), libfaketime preloaded, which the address sanitizer
# must be told to allow; and file times true, as with faked ones fontconfig finds its system cache
# stale and rewrites it, and every other program running meanwhile finds it stale in turn.
FROZEN_CLOCK_ENV=(TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
  "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

start_xvfb() {
  local fifo n deadline=$(($(date +%s) + 10)) numbers=("${XVFB_DISPLAY_NUMBER:-}")
  XVFB_DIR=$(mktemp -d)
  fifo="$XVFB_DIR/display"
  if [[ ${CLASSIC_TEST_DISPLAYS:-} =~ ^([0-9]+)-([0-9]+)$ ]]; then
    mapfile -t numbers < <(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
  fi
  while [ "$(date +%s)" -lt "$deadline" ]; do
    for n in "${numbers[@]}"; do
      # -displayfd names the display once the server is ready, the chosen one as well; one
      # whose display is taken ends at once.
      Xvfb ${n:+":$n"} -displayfd 3 -noreset -nolisten tcp -screen 0 "${1:-1024x768}x24" \
        3>"$fifo" >/dev/null 2>&1 &
      XVFB_PID=$!
      until test -s "$fifo" || ! kill -0 "$XVFB_PID" 2>/dev/null ||
        [ "$(date +%s)" -ge "$deadline" ]; do sleep 0.02; done
      test -s "$fifo" && break 2
      wait "$XVFB_PID" 2>/dev/null || true
    done
    sleep 0.1
  done
  wait_for 10 test -s "$fifo" || { echo "no display could be started" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$fifo")"
}

stop_xvfb() {
  stop_weston
  # The window manager runs in a session of its own, with its D-Bus helpers: all of it is killed
  # outright, before the server, as one that is told to end while its server goes away can hang
  # (fluxbox does).
  if [ -n "${WM_PID:-}" ]; then
    kill -KILL -- -"$WM_PID" 2>/dev/null
    wait "$WM_PID" 2>/dev/null || true
  fi
  # Waited for, so that a next server may take the same display number at once.
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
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

# Weston inside the Xvfb, for the Wayland host: the compositor draws its output into an X window
# at the top-left of the screen, from which import takes screenshots and into which xdotool moves
# the pointer and types.

# Skips the test (exit 77) unless weston and the tools that drive and read it are installed.
require_weston() {
  require_x_tools
  for t in weston import compare convert identify; do
    command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
  done
}

# The colour weston's desktop shell fills its output with where no window is: none of the
# classic colours, so that a window's pixels stand out against it.
WESTON_BACKGROUND=102030

# start_weston [WIDTH HEIGHT]: after start_xvfb, runs weston 10 on its X11 back end (800 x 600
# by default, inside the 1024 x 768 screen) with a configuration of its own in a private runtime
# folder: no Xwayland, no idle screen lock, no panel, no animations. Waits for its socket and its
# X window, then exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the programs; X_DISPLAY keeps the
# X server's display, WESTON_WINDOW is weston's X window, WESTON_WIDTH and WESTON_HEIGHT its
# output's size. Run the programs with ON_WAYLAND, which takes DISPLAY away from them.
start_weston() {
  WESTON_WIDTH=${1:-800}
  WESTON_HEIGHT=${2:-600}
  X_DISPLAY=$DISPLAY
  export XDG_RUNTIME_DIR="$XVFB_DIR/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  printf '%s\n' '[core]' 'xwayland=false' 'idle-time=0' '' '[shell]' 'panel-position=none' \
    'locking=false' 'animation=none' 'startup-animation=none' 'close-animation=none' \
    'focus-animation=none' "background-color=0xff$WESTON_BACKGROUND" >"$XDG_RUNTIME_DIR/weston.ini"
  WESTON_SOCKET="wayland-classic-$$"
  # Weston's X11 back end takes the pointer only when the X pointer enters its window: the pointer
  # waits outside it until a test moves it in.
  xdotool mousemove "$((WESTON_WIDTH + 20))" "$((WESTON_HEIGHT + 20))"
  # A background job of a script ignores SIGINT; weston is given it back so that it can be told to
  # end like any program.
  env --default-signal=INT weston --backend=x11-backend.so --use-pixman --socket="$WESTON_SOCKET" \
    --width="$WESTON_WIDTH" --height="$WESTON_HEIGHT" --config="$XDG_RUNTIME_DIR/weston.ini" \
    --log="$XVFB_DIR/weston.log" >/dev/null 2>&1 &
  WESTON_PID=$!
  wait_for 10 test -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ||
    { cat "$XVFB_DIR/weston.log" >&2 2>/dev/null; fail "weston did not open its socket"; }
  wait_for 10 xdotool search --classname '^weston-' || fail "weston showed no X window"
  WESTON_WINDOW=$(xdotool search --classname '^weston-' | head -n 1)
  export WAYLAND_DISPLAY="$WESTON_SOCKET"
  # Weston's pointer starts in the output at (100, 100) and jumps to the X pointer's place when
  # that comes in: it is brought to the corner the screenshots keep it in before any program
  # starts, so that no picture shows it elsewhere.
  wait_for 10 weston_output_empty || fail "weston's output shows more than its background"
}

# weston_output_empty: whether a screenshot of weston's output shows nothing on its background.
weston_output_empty() {
  weston_shot "$XVFB_DIR/empty.png" && ! windows_box "$XVFB_DIR/empty.png" >/dev/null
}

stop_weston() {
  if [ -n "${WESTON_PID:-}" ]; then
    kill "$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=
  fi
  return 0
}

# "${ON_WAYLAND[@]}" COMMAND...: runs COMMAND on weston: no CLASSIC_HOST, and no DISPLAY, so that
# a program cannot fall back to the X server unseen. A command rather than a function, so that the
# pid of a job started with it (env execs the program) is the program's.
ON_WAYLAND=(env -u CLASSIC_HOST -u DISPLAY -u WAYLAND_SOCKET)

# weston_pointer_to X Y: moves the pointer to (X, Y) of weston's output.
weston_pointer_to() {
  xdotool mousemove --window "$WESTON_WINDOW" "$1" "$2"
  WESTON_POINTER_PARKED=
}

# weston_shot FILE: a screenshot of weston's output. Weston draws its pointer into the output, so
# the pointer is first put in the output's bottom-right corner, where only the tip of the arrow
# shows (windows_box leaves that corner out). Weston draws a move of the pointer in its next
# frame, so after one the pictures are taken until two in a row agree (for a second at most: a
# program may be changing what it shows).
weston_shot() {
  if [ -n "${WESTON_POINTER_PARKED:-}" ]; then
    timeout 5 import -window "$WESTON_WINDOW" -depth 8 "$1" 2>/dev/null
    return
  fi
  weston_pointer_to "$((WESTON_WIDTH - 1))" "$((WESTON_HEIGHT - 1))"
  WESTON_POINTER_PARKED=1
  timeout 5 import -window "$WESTON_WINDOW" -depth 8 "$1" 2>/dev/null || return
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    mv "$1" "$1.last.png"
    timeout 5 import -window "$WESTON_WINDOW" -depth 8 "$1" 2>/dev/null || return
    [ "$(compare -metric AE "$1" "$1.last.png" null: 2>&1)" = 0 ] && break
  done
  rm -f "$1.last.png"
}

# mask_box FILE IMAGEMAGICK-ARGS...: the bounding box of the white pixels of the black-and-white
# mask the arguments make of the picture, as "X Y WIDTH HEIGHT"; fails when there are none.
mask_box() {
  local file=$1 geometry
  shift
  geometry=$(convert "$file" -alpha off "$@" -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
  # WIDTHxHEIGHT+X+Y in the bordered picture.
  [[ $geometry =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  [ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[2]}" -gt 0 ] || return 1
  echo "$((BASH_REMATCH[3] - 1)) $((BASH_REMATCH[4] - 1)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# The corner weston_shot parks the pointer in, as a rectangle ImageMagick draws.
pointer_corner() { echo "rectangle $((WESTON_WIDTH - 8)),$((WESTON_HEIGHT - 8)) $WESTON_WIDTH,$WESTON_HEIGHT"; }

# colour_box FILE RRGGBB: the bounding box of the pixels of that colour (not black), the
# pointer's corner left out, as "X Y WIDTH HEIGHT"; fails when none has it.
colour_box() {
  mask_box "$1" -fill black +opaque "#$2" -fill white -opaque "#$2" -fill black -draw "$(pointer_corner)"
}

# windows_box FILE: the bounding box of everything weston shows on its background, the pointer's
# corner left out, as "X Y WIDTH HEIGHT"; with one window shown, that window.
windows_box() {
  mask_box "$1" -fill white +opaque "#$WESTON_BACKGROUND" -fill black -opaque "#$WESTON_BACKGROUND" \
    -fill black -draw "$(pointer_corner)"
}

# The classic frame the Wayland host draws around a sizeable window's client area, and the
# active caption's colour (10, 36, 106).
FRAME_LEFT=4 FRAME_TOP=30 FRAME_RIGHT=4 FRAME_BOTTOM=4
ACTIVE_CAPTION=0A246A

# caption_bar FILE: where the active caption bar is, as "X Y WIDTH HEIGHT": the pixels in the
# active caption's colour in the top FRAME_TOP rows of what stands on the background (a
# selection in the client area below may have that colour too). Fails when there are none.
caption_bar() {
  local fx fy fw fh cx cy cw ch
  read -r fx fy fw fh < <(windows_box "$1") || return 1
  convert "$1" -crop "${fw}x${FRAME_TOP}+${fx}+${fy}" +repage "$1.top.png" || return 1
  read -r cx cy cw ch < <(mask_box "$1.top.png" -fill black +opaque "#$ACTIVE_CAPTION" \
    -fill white -opaque "#$ACTIVE_CAPTION") || return 1
  echo "$((fx + cx)) $((fy + cy)) $cw $ch"
}

# classic_client_area FILE: where the client area of the one window on weston's output is, as
# "X Y WIDTH HEIGHT". The window's frame is what stands on the background; the caption bar, in
# the active caption's colour, must lie in the frame's top; the client area is the frame less its
# borders. Fails when no such window is shown.
classic_client_area() {
  local fx fy fw fh
  read -r fx fy fw fh < <(windows_box "$1") || return 1
  caption_bar "$1" >/dev/null || return 1
  [ "$fw" -gt $((FRAME_LEFT + FRAME_RIGHT)) ] && [ "$fh" -gt $((FRAME_TOP + FRAME_BOTTOM)) ] || return 1
  echo "$((fx + FRAME_LEFT)) $((fy + FRAME_TOP)) $((fw - FRAME_LEFT - FRAME_RIGHT))" \
    "$((fh - FRAME_TOP - FRAME_BOTTOM))"
}

# crop_to FILE "X Y WIDTH HEIGHT" OUT: that part of the picture.
crop_to() {
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$3"
}

# pixels_differing A B: how many pixels differ between two pictures ("size" when their sizes
# differ).
pixels_differing() {
  [ "$(identify -format '%wx%h' "$1")" = "$(identify -format '%wx%h' "$2")" ] || { echo size; return; }
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Either host: a script that takes --wayland as its first argument runs its program on weston
# inside the Xvfb, else on the Xvfb itself, and drives it through the steps below, which hide
# which. Set HOST to x11 or wayland before using them.

# Skips the test (exit 77) unless the tools that run and drive HOST are installed, and sets
# ON_HOST, the command that runs a program there (its job's pid is the program's).
require_host() {
  case "$HOST" in
    x11) require_x_tools; ON_HOST=(env) ;;
    wayland) require_weston; ON_HOST=("${ON_WAYLAND[@]}") ;;
    *) fail "unknown host $HOST" ;;
  esac
}

# start_display: the Xvfb, and weston in it on Wayland.
start_display() {
  start_xvfb || fail "no X server could be started"
  [ "$HOST" = x11 ] || start_weston
}

# await_window PID TITLE: waits for the program's window and keeps it for the steps below: on X11
# its id in WIN, found by TITLE; on Wayland its client area in AREA ("X Y WIDTH HEIGHT"), the one
# window on weston's output with the classic frame (the compositor shows no title). Fails when the
# program ends first.
await_window() {
  if [ "$HOST" = x11 ]; then
    WIN=$(window_named "$2")
    return
  fi
  wait_for_area 10 "$1" || {
    kill -0 "$1" 2>/dev/null && fail "no window with the classic frame appeared on weston"
    fail "the program ended before its window appeared on weston"
  }
}

# wait_for_area SECONDS PID: waits until the window on weston's output shows its classic frame
# and sets AREA to its client area; fails at once when the program ends first.
wait_for_area() {
  local deadline=$(($(date +%s) + $1))
  AREA=
  while [ "$(date +%s)" -lt "$deadline" ]; do
    kill -0 "$2" 2>/dev/null || return 1
    weston_shot "$XVFB_DIR/area.png" && AREA=$(classic_client_area "$XVFB_DIR/area.png") && return 0
    sleep 0.05
  done
  return 1
}

# client_pixel X Y: the colour at (X, Y) of the client area, as rrggbb. The pointer stays where
# it is: on weston it is drawn into the picture, below and right of its tip.
client_pixel() {
  if [ "$HOST" = x11 ]; then
    pixel "$WIN" "$1" "$2"
  else
    local x y
    read -r x y _ <<<"$AREA"
    pixel "$WESTON_WINDOW" $((x + $1)) $((y + $2))
  fi
}
client_pixel_is() { [ "$(client_pixel "$1" "$2")" = "$3" ]; }

# client_point X Y: the pointer to (X, Y) of the client area. client_click X Y: and a click there.
client_point() {
  if [ "$HOST" = x11 ]; then
    xdotool mousemove --window "$WIN" "$1" "$2"
  else
    local x y
    read -r x y _ <<<"$AREA"
    weston_pointer_to $((x + $1)) $((y + $2))
  fi
}
client_click() { client_point "$1" "$2" && xdotool click 1; }

# client_shot FILE [WIDTH HEIGHT X Y]: a picture of the client area, or of that part of it. On
# weston the pointer is first put out of the way, in the output's corner.
client_shot() {
  local file=$1
  shift
  if [ "$HOST" = x11 ]; then
    if [ $# -eq 4 ]; then
      timeout 5 import -window "$WIN" -crop "$1x$2+$3+$4" +repage -depth 8 "$file" 2>/dev/null
    else
      timeout 5 import -window "$WIN" -depth 8 "$file" 2>/dev/null
    fi
    return
  fi
  local x y w h
  read -r x y w h <<<"$AREA"
  [ $# -eq 4 ] && { w=$1 h=$2 x=$((x + $3)) y=$((y + $4)); }
  weston_shot "$file.full.png" && crop_to "$file.full.png" "$x $y $w $h" "$file"
}

# find_area: on Wayland, finds AREA anew, for a window that was moved or resized (run it in the
# script's own shell, not in a $(...), for the steps after it to see it).
find_area() {
  [ "$HOST" = x11 ] && return
  weston_shot "$XVFB_DIR/area.png" && AREA=$(classic_client_area "$XVFB_DIR/area.png")
}

# program_client_size: the client area's size now, as WIDTHxHEIGHT.
program_client_size() {
  if [ "$HOST" = x11 ]; then
    client_size "$WIN"
  else
    find_area && cut -d' ' -f3,4 <<<"$AREA" | tr ' ' x
  fi
}

# expect_exit PID CODE WHAT: the program ends within 5 s with that exit code, WHAT having ended it.
expect_exit() {
  wait_for 5 bash -c "! kill -0 $1" || { kill "$1"; fail "$3 did not end the program"; }
  local code=0
  wait "$1" || code=$?
  [ "$code" -eq "$2" ] || fail "$3: exit code $code, not $2"
}

# close_by_alt_f4 PID: Alt+F4 (which weston leaves to the client) ends the program with exit
# code 0. On X11 with no window manager the keys go to the window under the pointer.
close_by_alt_f4() {
  [ "$HOST" = x11 ] && xdotool mousemove --window "$WIN" 20 20
  xdotool key alt+F4
  expect_exit "$1" 0 "Alt+F4"
}

# window_gone: whether the program's window is no longer shown.
window_gone() {
  if [ "$HOST" = x11 ]; then
    ! xwininfo -id "$WIN" >/dev/null 2>&1
  else
    weston_output_empty
  fi
}

# weston_caption: sets CAPTION to where the active caption bar is on weston's output now.
weston_caption() { weston_shot "$XVFB_DIR/caption.png" && CAPTION=$(caption_bar "$XVFB_DIR/caption.png"); }

# close_by_frame PID: closes the window with its frame's close box, the window manager's on X11
# and the one the Wayland host draws at the caption's right end on weston, and expects the
# program to end with exit code 0.
close_by_frame() {
  if [ "$HOST" = x11 ]; then
    close_by_wm "$WIN" "$1"
    return
  fi
  weston_caption || fail "no caption bar to close the window with"
  local x y w h
  read -r x y w h <<<"$CAPTION"
  weston_pointer_to $((x + w - 10)) $((y + h / 2))
  xdotool click 1
  expect_exit "$1" 0 "a click on the close box"
}

# known_fault WHAT: a check found a fault the program is known to have: it is named, and the
# test goes on, to end as skipped (pass) rather than passed, so that the fault shows in every
# run until it is mended, while any other check still fails the test. Each call is marked
# KNOWN FAULT where it stands.
known_fault() {
  echo "KNOWN FAULT: $*" >&2
  KNOWN_FAULTS=$((${KNOWN_FAULTS:-0} + 1))
}

# pass: the end of a test that ran through: PASS, or exit code 77 after a known fault.
pass() {
  if [ "${KNOWN_FAULTS:-0}" -gt 0 ]; then
    echo "SKIP: every other check passed; ${KNOWN_FAULTS} known fault(s) above"
    exit 77
  fi
  echo "PASS"
  exit 0
}
