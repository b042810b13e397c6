#!/usr/bin/env bash
# The programs on a compositor that draws their frames (sway, on its headless back end): ArrowPair
# asks for server-side decorations, is given them, and shows its designed client area (the outer
# size less 8 x 34) with no frame of its own, pixel for pixel the headless host's picture; a close
# the compositor asks for ends it with exit code 0. sway refuses to run as root: there it runs as
# nobody, in a runtime folder of its own.
#   waylandssd.sh ARROWPAIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
for t in sway swaymsg grim jq convert compare; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
exe=$1
work=$(mktemp -d)
chmod 755 "$work"
sway_pid=
cleanup() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

runtime="$work/runtime"
mkdir -m 0700 "$runtime"
as_sway=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$runtime"
  as_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# Floating, as a desktop shows a dialog-sized window: sway tiles every window otherwise.
printf '%s\n' 'output HEADLESS-1 resolution 1024x768 position 0 0' 'default_border normal 2' \
  'for_window [app_id="^org\.classicdesk\."] floating enable' >"$work/sway.conf"
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_sway[@]}" sway -c "$work/sway.conf" \
  >"$work/sway.log" 2>&1 &
sway_pid=$!
wait_for 10 bash -c "ls '$runtime'/wayland-* >/dev/null 2>&1 && ls '$runtime'/sway-ipc.* >/dev/null 2>&1" ||
  { cat "$work/sway.log" >&2; fail "sway did not start"; }
socket=$(basename "$(ls "$runtime"/wayland-* | grep -v lock | head -n 1)")
ipc=$(ls "$runtime"/sway-ipc.* | head -n 1)
on_sway=(env -u DISPLAY -u CLASSIC_HOST -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$runtime"
  WAYLAND_DISPLAY="$socket")
tree() { swaymsg -s "$ipc" -t get_tree; }
# window_rect APP_ID: "X Y WIDTH HEIGHT" of that window's content, as sway lays it out. sway 1.7
# gives a floating window's rect with its title and borders, the content's offset in it without
# the title: the content ends a border above the rect's bottom.
window_rect() {
  tree | jq -r --arg id "$1" '.. | objects | select(.app_id? == $id and .visible == true) |
    "\(.rect.x + .window_rect.x) \(.rect.y + .rect.height - .window_rect.x - .window_rect.height) \(.window_rect.width) \(.window_rect.height)"' |
    head -n 1
}

CLASSIC_HOST=headless CLASSIC_PNG="$work/headless.png" "$exe" >/dev/null ||
  fail "the headless run failed"
WAYLAND_DEBUG=1 "${on_sway[@]}" "$exe" >/dev/null 2>"$work/trace" &
pid=$!
rect=""
for _ in $(seq 100); do
  rect=$(window_rect org.classicdesk.ArrowPair)
  [ -n "$rect" ] && break
  kill -0 "$pid" 2>/dev/null || fail "ArrowPair ended: $(grep -v '^\[' "$work/trace" | head -c 300)"
  sleep 0.1
done
[ -n "$rect" ] || fail "sway shows no window of ArrowPair"
grep -q 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' "$work/trace" ||
  fail "the compositor's frame was not asked for or not given"
read -r x y w h <<<"$rect"
[ "$w x $h" = "362 x 185" ] || fail "the client area is $w x $h, not the designed 362 x 185"
buffer=$(grep -o 'create_buffer([^)]*' "$work/trace" | head -n 1)
case "$buffer" in
  *", 0, 362, 185, "*) ;;
  *) fail "the first buffer is not the client area alone: $buffer" ;;
esac
# shows_headless: sway's output shows, at the window's place, the headless picture.
shows_headless() {
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" grim "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/area.png" &&
    [ "$(compare -metric AE "$work/area.png" "$work/headless.png" null: 2>&1)" = 0 ]
}
wait_for 5 shows_headless ||
  fail "the client area differs from the headless picture ($(compare -metric AE "$work/area.png" \
    "$work/headless.png" null: 2>&1) pixels)"
echo "ArrowPair: framed by sway, its client area is the headless picture"

swaymsg -s "$ipc" '[app_id="org.classicdesk.ArrowPair"] kill' >/dev/null
wait_for 5 bash -c "! kill -0 $pid" || { kill "$pid"; fail "the compositor's close did not end it"; }
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after the compositor's close"
echo "PASS"
