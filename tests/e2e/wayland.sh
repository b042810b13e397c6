#!/usr/bin/env bash
# The programs on a real Wayland compositor (weston, inside Xvfb): chosen by WAYLAND_DISPLAY
# alone, with no DISPLAY to fall back to. Each program's client area on weston's output must be,
# pixel for pixel, the headless host's picture of it, at 96, 120 and 144 dpi. A message box is
# modal: the window beneath takes no click while it is up, though the program still answers the
# compositor's pings, and Enter, its close box or Space on its OK button answers it. ArrowPair
# ends with exit code 0 and one line on standard error when weston goes away; without a
# compositor on WAYLAND_DISPLAY it falls back to DISPLAY's X server with one warning, and with
# neither it names both variables and ends with exit code 1. What each program does on weston is
# checked by its own script with --wayland.
# Before any program, weston's own shared-memory client is found on the output, so that a fault
# of the compositor or of the helpers shows as such.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
HOST=wayland
require_host
[ $# -gt 0 ] || fail "usage: wayland.sh PROGRAM..."
trap stop_xvfb EXIT
start_xvfb
start_weston
work="$XVFB_DIR/work"
mkdir -p "$work"

# area_shows PNG: whether the client area in a new screenshot is PNG's picture.
area_shows() {
  weston_shot "$work/shot.png" && crop_to "$work/shot.png" "$AREA" "$work/area.png" &&
    [ "$(pixels_differing "$work/area.png" "$1")" = 0 ]
}

# no_frame NAME PID ERRFILE: fails for a program that showed no window, with what it said.
no_frame() {
  kill -0 "$2" 2>/dev/null && { kill "$2"; wait "$2" 2>/dev/null || true; }
  fail "$1: no classic window appeared on weston; its standard error: $(head -c 400 "$3")"
}

# The compositor and the helpers: weston-simple-shm shows a 250 x 250 buffer framed in white,
# and once it has ended nothing stands on the background.
# seen_box COLOUR: sets BOX to where that colour is on weston's output now.
seen_box() { weston_shot "$work/probe.png" && BOX=$(colour_box "$work/probe.png" "$1"); }
if command -v weston-simple-shm >/dev/null; then
  "${ON_WAYLAND[@]}" weston-simple-shm >/dev/null 2>&1 &
  probe=$!
  BOX=
  wait_for 5 seen_box FFFFFF || true
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  [ -n "$BOX" ] || fail "weston-simple-shm was not seen on weston's output"
  read -r _ _ w h <<<"$BOX"
  [ "${w}x$h" = 250x250 ] || fail "weston-simple-shm's window measured ${w}x$h, not 250x250"
  wait_for 5 weston_output_empty ||  fail "weston's output is not empty once weston-simple-shm has ended"
  echo "weston: started; weston-simple-shm found at $BOX"
fi

# DeskClock shows the time: it runs under a frozen clock, as its X11 test does.
frozen="2026-03-02 21:05:07"
# run_program EXE DPI COMMAND...: execs EXE at that resolution through COMMAND (an env), so that
# a job started with it has the program's pid.
run_program() {
  local exe=$1 dpi=$2
  shift 2
  if [ "$(basename "$exe")" = DeskClock ]; then
    exec env "${FROZEN_CLOCK_ENV[@]}" CLASSIC_LOCAL_TIME="$frozen" CLASSIC_DPI="$dpi" \
      "$@" faketime -f "$frozen" "$exe"
  fi
  CLASSIC_DPI="$dpi" exec "$@" "$exe"
}

boxbeneath=
for exe in "$@"; do
  name=$(basename "$exe")
  if [ "$name" = boxbeneath ]; then
    boxbeneath=$exe
    continue
  fi
  if [ "$name" = DeskClock ] && ! command -v faketime >/dev/null; then
    echo "note: no faketime, DeskClock's picture is not compared"
    continue
  fi
  for dpi in 96 120 144; do
    (run_program "$exe" "$dpi" env CLASSIC_HOST=headless CLASSIC_PNG="$work/$name-$dpi.png") >/dev/null ||
      fail "$name at $dpi dpi: the headless run failed"
    run_program "$exe" "$dpi" "${ON_WAYLAND[@]}" >/dev/null 2>"$work/stderr" &
    pid=$!
    wait_for_area 10 "$pid" || no_frame "$name at $dpi dpi" "$pid" "$work/stderr"
    wait_for 5 area_shows "$work/$name-$dpi.png" ||
      fail "$name at $dpi dpi: the client area at $AREA differs from the headless picture" \
        "($(pixels_differing "$work/area.png" "$work/$name-$dpi.png") pixels)"
    close_by_alt_f4 "$pid"
    [ ! -s "$work/stderr" ] || fail "$name at $dpi dpi said: $(cat "$work/stderr")"
  done
  echo "$name: the client area is the headless picture at 96, 120 and 144 dpi"
done

# Message boxes are modal: boxbeneath opens one over its window with each click on it. Its
# Wayland messages are logged (WAYLAND_DEBUG), to see the pings weston sends with a click
# answered while the box's loop runs.
if [ -n "$boxbeneath" ]; then
  WAYLAND_DEBUG=client "${ON_WAYLAND[@]}" "$boxbeneath" >"$work/box.out" 2>"$work/stderr" &
  pid=$!
  wait_for_area 10 "$pid" || no_frame boxbeneath "$pid" "$work/stderr"
  caption_box() { weston_shot "$work/caption.png" && CAPTION=$(colour_box "$work/caption.png" 0a246a); }
  caption_box || fail "boxbeneath: no caption bar"
  main_caption=$CAPTION
  said() { [ "$(grep -c "^$1" "$work/box.out")" = "$2" ]; }
  # box_up N: the Nth click's box is up: its caption bar is the active one, over the window's
  # caption no more, and its OK button, the default, a black outline of 75 x 23, is centred in it.
  box_up() {
    said click "$1" && caption_box && [ "$CAPTION" != "$main_caption" ] || return 1
    local bx by bw bh strip
    read -r bx by bw bh <<<"$CAPTION"
    # The rows of the strip under the caption that are black all the way across.
    convert "$work/caption.png" -crop "75x120+$((bx + (bw - 75) / 2))+$((by + bh))" +repage \
      -scale '1x!' "$work/strip.png" &&
      strip=$(mask_box "$work/strip.png" -fill red -opaque black -fill black +opaque red \
        -fill white -opaque red) &&
      [ "$(cut -d' ' -f3,4 <<<"$strip")" = "1 23" ]
  }
  box_gone() { said answered "$1" && caption_box && [ "$CAPTION" = "$main_caption" ]; }
  # beneath X Y: a point of the window's client area that the box leaves uncovered.
  beneath() {
    local x y w h bx by bw _ px py
    read -r x y w h <<<"$AREA"
    read -r bx by bw _ <<<"$CAPTION"
    for p in "10 10" "$((w - 10)) $((h - 10))" "10 $((h - 10))" "$((w - 10)) 10"; do
      read -r px py <<<"$p"
      px=$((x + px)) py=$((y + py))
      if [ "$px" -lt $((bx - 4)) ] || [ "$px" -gt $((bx + bw + 4)) ] || [ "$py" -lt $((by - 4)) ] ||
        [ "$py" -gt $((by + 200)) ]; then
        echo "$px $py"
        return
      fi
    done
    fail "boxbeneath: the box covers all of the window's client area"
  }
  click_beneath() {
    local px py
    read -r px py < <(beneath)
    weston_pointer_to "$px" "$py"
    xdotool click 1
  }
  beneath_is() {
    local px py
    read -r px py < <(beneath)
    [ "$(pixel "$WESTON_WINDOW" "$px" "$py")" = "$1" ]
  }
  pings() { grep -c 'xdg_wm_base@[0-9]*\.ping(' "$work/stderr" || true; }
  # answered_since N: weston sent a ping after the Nth, and the last one was answered.
  answered_since() {
    local serial
    [ "$(pings)" -gt "$1" ] || return 1
    serial=$(sed -n 's/.*xdg_wm_base@[0-9]*\.ping(\([0-9]*\)).*/\1/p' "$work/stderr" | tail -n 1)
    grep -q "xdg_wm_base@[0-9]*\.pong($serial)" "$work/stderr"
  }
  # The first box, answered with Enter; a click on the window while it is up does nothing.
  click_beneath
  wait_for 5 box_up 1 || fail "boxbeneath: no box came up over the window: $CAPTION"
  box_caption=$CAPTION
  beneath_is 00ff00 || fail "boxbeneath: the click before the box did not reach the window"
  before=$(pings)
  click_beneath
  wait_for 5 answered_since "$before" ||
    fail "boxbeneath: weston's ping with the click beneath the box went unanswered ($(pings) pings)"
  sleep 0.5
  said click 1 || fail "boxbeneath: a click on the window beneath reached it: $(cat "$work/box.out")"
  caption_box && [ "$CAPTION" = "$box_caption" ] || fail "boxbeneath: the click beneath took the box's place: $CAPTION"
  beneath_is 00ff00 || fail "boxbeneath: the window beneath changed while the box was up"
  xdotool key Return
  wait_for 5 box_gone 1 || fail "boxbeneath: Enter did not answer the box: $(cat "$work/box.out")"
  # The second, answered with its close box, and the third, with Space on its OK button.
  click_beneath
  wait_for 5 box_up 2 || fail "boxbeneath: the second click brought no box: $CAPTION"
  read -r bx by bw bh <<<"$CAPTION"
  weston_pointer_to $((bx + bw - 10)) $((by + bh / 2))
  xdotool click 1
  wait_for 5 box_gone 2 || fail "boxbeneath: its close box did not answer the box"
  click_beneath
  wait_for 5 box_up 3 || fail "boxbeneath: the third click brought no box: $CAPTION"
  xdotool key space
  wait_for 5 box_gone 3 || fail "boxbeneath: Space on OK did not answer the box"
  close_by_alt_f4 "$pid"
  echo "boxbeneath: the box was modal, its loop answered pings; Enter, its close box and Space on OK answered it"
fi

arrowpair=
for exe in "$@"; do [ "$(basename "$exe")" = ArrowPair ] && arrowpair=$exe; done
if [ -z "$arrowpair" ]; then
  echo "PASS"
  exit 0
fi

# The compositor goes away: the program ends with exit code 0 and says so in one line.
"${ON_WAYLAND[@]}" "$arrowpair" 2>"$work/stderr" &
pid=$!
wait_for_area 10 "$pid" || no_frame ArrowPair "$pid" "$work/stderr"
socket=$WAYLAND_DISPLAY
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
WESTON_PID=
wait_for 5 bash -c "! kill -0 $pid" || { kill "$pid"; fail "the program went on without its compositor"; }
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code once the compositor was gone"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q '^Arrowpair: .*lost' "$work/stderr" ||
  fail "standard error once the compositor was gone: $(cat "$work/stderr")"
echo "ArrowPair: the lost compositor ended it with exit code 0 and one line"

# No compositor on WAYLAND_DISPLAY, an X server on DISPLAY: the X11 host, with one warning.
rm -f "$XDG_RUNTIME_DIR/$socket"
env -u CLASSIC_HOST -u WAYLAND_SOCKET WAYLAND_DISPLAY="$socket" DISPLAY="$X_DISPLAY" "$arrowpair" \
  2>"$work/stderr" &
pid=$!
wid=$(window_named "ArrowPair")
wait_for 10 pixel_is "$wid" 126 33 404040 || fail "the X11 window was not drawn"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q '^ArrowPair: cannot connect to the Wayland compositor' "$work/stderr" ||
  fail "the fall back to X11 said: $(cat "$work/stderr")"
close_with_alt_f4 "$wid" "$pid"
echo "ArrowPair: with no compositor it fell back to X11 with one warning"

# Neither: exit code 1 and a message naming both variables.
code=0
env -u CLASSIC_HOST -u WAYLAND_SOCKET -u WAYLAND_DISPLAY -u DISPLAY "$arrowpair" \
  >/dev/null 2>"$work/stderr" || code=$?
[ "$code" -eq 1 ] || fail "exit code $code with neither WAYLAND_DISPLAY nor DISPLAY"
grep -q WAYLAND_DISPLAY "$work/stderr" && grep -q '[^_]DISPLAY\|^DISPLAY' "$work/stderr" ||
  fail "with neither variable it said: $(cat "$work/stderr")"
echo "PASS"
