#!/usr/bin/env bash
# The programs on a real Wayland compositor (weston, inside Xvfb): chosen by WAYLAND_DISPLAY
# alone, with no DISPLAY to fall back to. Each program's client area on weston's output must be,
# pixel for pixel, the headless host's picture of it, at 96, 120 and 144 dpi. ArrowPair then
# moves a name with the spin button, closes on Alt+F4 with exit code 0, and ends with exit code 0
# and one line on standard error when weston goes away. Without a compositor on WAYLAND_DISPLAY it
# falls back to DISPLAY's X server with one warning, and with neither it names both variables
# and ends with exit code 1. A message box is modal: the window beneath takes no click while it
# is up, and Enter, its close box or Space on its OK button answers it.
# Before any program, weston's own shared-memory client is found on the output, so that a fault
# of the compositor or of the helpers shows as such.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
require_weston
[ $# -gt 0 ] || fail "usage: wayland.sh PROGRAM..."
trap stop_xvfb EXIT
start_xvfb
start_weston
work="$XVFB_DIR/work"
mkdir -p "$work"

# wait_for_area SECONDS PID: waits until the program's window shows its classic frame and sets
# AREA to its client area ("X Y WIDTH HEIGHT"); fails at once when the program ends first.
wait_for_area() {
  local deadline=$(($(date +%s) + $1))
  AREA=
  while [ "$(date +%s)" -lt "$deadline" ]; do
    kill -0 "$2" 2>/dev/null || return 1
    weston_shot "$work/shot.png" && AREA=$(classic_client_area "$work/shot.png") && return 0
    sleep 0.05
  done
  return 1
}

# area_shows PNG: whether the client area in a new screenshot is PNG's picture.
area_shows() {
  weston_shot "$work/shot.png" && crop_to "$work/shot.png" "$AREA" "$work/area.png" &&
    [ "$(pixels_differing "$work/area.png" "$1")" = 0 ]
}

# close_on_weston PID: Alt+F4, which weston leaves to the client, must end the program with exit
# code 0. The keys go to weston's X window, which has the pointer.
close_on_weston() {
  xdotool key alt+F4
  wait_for 5 bash -c "! kill -0 $1" || { kill "$1"; fail "Alt+F4 did not close the window"; }
  local code=0
  wait "$1" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after Alt+F4"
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
    TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      CLASSIC_LOCAL_TIME="$frozen" CLASSIC_DPI="$dpi" exec "$@" faketime -f "$frozen" "$exe"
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
    close_on_weston "$pid"
    [ ! -s "$work/stderr" ] || fail "$name at $dpi dpi said: $(cat "$work/stderr")"
  done
  echo "$name: the client area is the headless picture at 96, 120 and 144 dpi"
done

# Message boxes are modal: boxbeneath opens one over its window with each click on it.
if [ -n "$boxbeneath" ]; then
  "${ON_WAYLAND[@]}" "$boxbeneath" >"$work/box.out" 2>"$work/stderr" &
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
  # The first box, answered with Enter; a click on the window while it is up does nothing.
  click_beneath
  wait_for 5 box_up 1 || fail "boxbeneath: no box came up over the window: $CAPTION"
  box_caption=$CAPTION
  beneath_is 00ff00 || fail "boxbeneath: the click before the box did not reach the window"
  click_beneath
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
  close_on_weston "$pid"
  echo "boxbeneath: the box was modal; Enter, its close box and Space on OK answered it"
fi

# DeskClock on the real clock: its client area changes from one second to the next.
deskclock=
for exe in "$@"; do [ "$(basename "$exe")" = DeskClock ] && deskclock=$exe; done
if [ -n "$deskclock" ]; then
  "${ON_WAYLAND[@]}" "$deskclock" 2>"$work/stderr" &
  pid=$!
  wait_for_area 10 "$pid" || no_frame DeskClock "$pid" "$work/stderr"
  weston_shot "$work/tick0.png" && crop_to "$work/tick0.png" "$AREA" "$work/tick0-area.png"
  ticked() {
    weston_shot "$work/tick1.png" && crop_to "$work/tick1.png" "$AREA" "$work/tick1-area.png" &&
      [ "$(pixels_differing "$work/tick0-area.png" "$work/tick1-area.png")" != 0 ]
  }
  wait_for 3 ticked || fail "DeskClock's time did not change on weston within 3 s"
  close_on_weston "$pid"
  echo "DeskClock: its time changes on the real clock"
fi

# area_pixel X Y: the colour at (X, Y) of the client area AREA in a new screenshot.
area_pixel() {
  local x y
  read -r x y _ <<<"$AREA"
  weston_shot "$work/px.png" && convert "$work/px.png" -format "%[hex:p{$((x + $1)),$((y + $2))}]" info: |
    cut -c1-6 | tr 'A-F' 'a-f'
}
area_pixel_is() { [ "$(area_pixel "$1" "$2")" = "$3" ]; }
area_click() {
  local x y
  read -r x y _ <<<"$AREA"
  weston_pointer_to $((x + $1)) $((y + $2))
  xdotool click 1
}
program_named() {
  for exe in "${@:2}"; do [ "$(basename "$exe")" = "$1" ] && echo "$exe"; done
  return 0
}

# GroupSheets: a click on the second tab of the first page control changes its page (Эквадор's
# check box at (297, 122) goes), as groupsheets.sh checks on X11.
groupsheets=$(program_named GroupSheets "$@")
if [ -n "$groupsheets" ]; then
  "${ON_WAYLAND[@]}" "$groupsheets" 2>"$work/stderr" &
  pid=$!
  wait_for_area 10 "$pid" || no_frame GroupSheets "$pid" "$work/stderr"
  wait_for 5 area_pixel_is 297 122 808080 || fail "Эквадор is not drawn on GroupSheets' first page"
  area_click 241 27
  wait_for 5 area_pixel_is 297 122 d4d0c8 || fail "a click on the second tab did not change the page"
  close_on_weston "$pid"
  echo "GroupSheets: a click on a tab changed the page"
fi

# KindGallery: three Tabs take the focus to the close button, and Enter on it ends the program
# with exit code 0, as kindgallery.sh checks on X11.
kindgallery=$(program_named KindGallery "$@")
if [ -n "$kindgallery" ]; then
  "${ON_WAYLAND[@]}" "$kindgallery" 2>"$work/stderr" &
  pid=$!
  wait_for_area 10 "$pid" || no_frame KindGallery "$pid" "$work/stderr"
  wait_for 5 area_pixel_is 8 8 000000 || fail "KindGallery's first button was not drawn with the focus"
  xdotool key Tab Tab Tab
  wait_for 5 area_pixel_is 120 40 000000 || fail "three Tabs did not reach the close button on weston"
  xdotool key Return
  wait_for 5 bash -c "! kill -0 $pid" || { kill "$pid"; fail "Enter on the close button did not end KindGallery"; }
  code=0
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || fail "KindGallery: exit code $code after Enter on the close button"
  echo "KindGallery: three Tabs reached the close button, and Enter on it ended the program"
fi

# FaceToggles: a click latches the first speed button and pops the second up, as on X11.
facetoggles=
for exe in "$@"; do [ "$(basename "$exe")" = FaceToggles ] && facetoggles=$exe; done
if [ -n "$facetoggles" ]; then
  "${ON_WAYLAND[@]}" "$facetoggles" 2>"$work/stderr" &
  pid=$!
  wait_for_area 10 "$pid" || no_frame FaceToggles "$pid" "$work/stderr"
  wait_for 5 area_pixel_is 74 10 ffffff || fail "FaceToggles' second button is not drawn latched"
  read -r ax ay _ <<<"$AREA"
  weston_pointer_to $((ax + 24)) $((ay + 24))
  xdotool click 1
  wait_for 5 area_pixel_is 10 10 ffffff || fail "a click on weston did not latch the first button"
  wait_for 5 area_pixel_is 74 10 d4d0c8 || fail "the second button did not pop up"
  close_on_weston "$pid"
  echo "FaceToggles: a click latched the first button and popped the second up"
fi

arrowpair=
for exe in "$@"; do [ "$(basename "$exe")" = ArrowPair ] && arrowpair=$exe; done
if [ -z "$arrowpair" ]; then
  echo "PASS"
  exit 0
fi

# at X Y: the colour at (X, Y) of ArrowPair's client area on weston's output.
at() {
  local x y
  read -r x y _ <<<"$AREA"
  pixel "$WESTON_WINDOW" $((x + $1)) $((y + $2))
}
at_is() { [ "$(at "$1" "$2")" = "$3" ]; }
click_at() {
  local x y
  read -r x y _ <<<"$AREA"
  weston_pointer_to $((x + $1)) $((y + $2))
  xdotool click 1
}

# A name selected and moved down with the lower hand, as on X11: the list's rows are 13 px high
# from (127, 34), the selection colour is (10, 36, 106), and the spin button's lower half spans
# (72, 95) to (105, 137).
"${ON_WAYLAND[@]}" "$arrowpair" 2>"$work/stderr" &
pid=$!
wait_for_area 10 "$pid" || no_frame ArrowPair "$pid" "$work/stderr"
wait_for 10 at_is 126 33 404040 || fail "the list was not drawn"
click_at 150 40
wait_for 5 at_is 240 40 0a246a || fail "clicking a name did not select it"
click_at 88 120
wait_for 5 at_is 240 53 0a246a || fail "the name did not move down"
[ "$(at 240 40)" = ffffff ] || fail "the first row is still selected"
# A double click on the caption maximizes the window, a second one restores its size.
caption_box() { weston_shot "$work/caption.png" && CAPTION=$(colour_box "$work/caption.png" 0a246a); }
caption_box || fail "no caption bar"
normal=$CAPTION
read -r cx cy _ <<<"$normal"
weston_pointer_to $((cx + 100)) $((cy + 12))
xdotool click --repeat 2 --delay 80 1
maximized() { caption_box && [ "$(cut -d' ' -f3 <<<"$CAPTION")" = "$WESTON_WIDTH" ]; }
wait_for 5 maximized || fail "a double click on the caption did not maximize: $CAPTION"
weston_pointer_to 100 12
xdotool click --repeat 2 --delay 80 1
restored() { caption_box && [ "$CAPTION" = "$normal" ]; }
wait_for 5 restored || fail "a second double click did not restore $normal: $CAPTION"
# The window menu from the keyboard: Alt+Space, then its entries' letters.
xdotool key alt+space
sleep 0.3
xdotool key x
wait_for 5 maximized || fail "Alt+Space, X did not maximize: $CAPTION"
xdotool key alt+space
sleep 0.3
xdotool key r
wait_for 5 restored || fail "Alt+Space, R did not restore $normal: $CAPTION"
close_on_weston "$pid"
echo "ArrowPair: a name moved down; the caption and the window menu maximized and restored it; Alt+F4 closed it with exit code 0"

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
