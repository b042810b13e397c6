#!/usr/bin/env bash
# ArrowPair under a real window manager (the second argument: openbox, xfwm4-compositing or
# fluxbox; the third is the xquery tool), as that window manager reads it: xprop shows the client
# leader, the locale, the resize protocol with its counter, and the time of the user's last
# action, from the launch and then from a click. Where the window manager resizes in step with its
# clients (_NET_WM_SYNC_REQUEST in _NET_SUPPORTED), dragging the frame's corner resizes the window,
# the counter it waits on takes its numbers, and the new part is drawn.
# With --wayland, on weston, as the compositor reads it (the Wayland messages logged with
# WAYLAND_DEBUG): the title and the application id (the launcher's name, by which a desktop finds
# the program's name and icon), the ping a click brings answered, and a resize, by a drag on the
# corner of the frame the Wayland host draws and by the compositor's own (Super and the right
# button), with each size the compositor asks for acknowledged and the new part drawn.
#   wmprotocols.sh PROGRAM WINDOW-MANAGER XQUERY
#   wmprotocols.sh --wayland PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
wm="${2:-}"
xquery="${3:-}"
. "$(dirname "$0")/lib.sh"
require_host
[ "$HOST" = x11 ] && require_wm "$wm"
trap stop_xvfb EXIT
start_display

# On weston: the log of the program's Wayland messages, and what it said and asked.
log="$XVFB_DIR/wayland.log"
# said PATTERN: the log's lines that match (grep -E), the serial-less part of each message.
said() { grep -E "$1" "$log" | sed 's/^\[[0-9. ]*\] *//'; }
count() { grep -cE "$1" "$log" || true; }
# last_serial PATTERN: the number in the parentheses of the last message that matches.
last_serial() { said "$1" | tail -n 1 | sed -n 's/.*(\([0-9]*\)).*/\1/p'; }
# acked: the last configure the compositor sent has been acknowledged.
acked() {
  local serial
  serial=$(last_serial 'xdg_surface@[0-9]+\.configure\(')
  [ -n "$serial" ] && said 'ack_configure\(' | grep -q "ack_configure($serial)"
}
# outer_box: where the window is on weston's output with its frame, as "X Y WIDTH HEIGHT".
outer_box() { weston_shot "$XVFB_DIR/outer.png" && windows_box "$XVFB_DIR/outer.png"; }
# drag_by FROM-X FROM-Y DX DY [KEY BUTTON]: presses the button (1 unless given, with KEY held)
# at (FROM-X, FROM-Y) of the output and moves the pointer by (DX, DY) in twelve steps, as a hand
# does, before letting go.
drag_by() {
  local x=$1 y=$2 dx=$3 dy=$4 key=${5:-} button=${6:-1} step
  weston_pointer_to "$x" "$y"
  [ -n "$key" ] && xdotool keydown "$key"
  xdotool mousedown "$button"
  for step in $(seq 1 12); do weston_pointer_to $((x + step * dx / 12)) $((y + step * dy / 12)); done
  xdotool mouseup "$button"
  [ -n "$key" ] && xdotool keyup "$key"
  return 0
}
client_size_is() { [ "$(program_client_size)" = "$1" ]; }
# resized_by HOW DX DY: the client area is (DX, DY) larger than WIDTH x HEIGHT, the last size
# asked for was acknowledged, and the client area is drawn to its far corner; grown, it shows
# nothing of the frame where the frame's right and bottom edges were.
resized_by() {
  local wanted="$((width + $2))x$((height + $3))" points p
  wait_for 5 client_size_is "$wanted" || fail "$1: resized to $(program_client_size), not $wanted"
  find_area
  wait_for 5 acked || fail "$1: the last configure ($(last_serial 'xdg_surface@[0-9]+\.configure\(')) was not acknowledged"
  points=("$((width + $2 - 10)) $((height + $3 - 10))")
  [ "$2" -gt 0 ] && [ "$3" -gt 0 ] && points+=("$((width + 1)) $((height / 2))" "$((width - 20)) $((height + 1))")
  for p in "${points[@]}"; do
    # shellcheck disable=SC2086
    wait_for 5 client_pixel_is $p d4d0c8 || fail "$1: the window shows $(client_pixel $p) at $p"
  done
}

if [ "$HOST" = wayland ]; then
  WAYLAND_DEBUG=client "${ON_HOST[@]}" "$exe" 2>"$log" &
  pid=$!
  await_window "$pid" ArrowPair
  said 'set_title\(' | tail -n 1 | grep -q 'set_title("Использование компонента ArrowPair")$' ||
    fail "the title the compositor got: $(said 'set_title\(')"
  said 'set_app_id\(' | grep -q 'set_app_id("org.classicdesk.ArrowPair")$' ||
    fail "the application id the compositor got: $(said 'set_app_id\(')"

  # Weston pings the program whose window is clicked.
  pings=$(count 'xdg_wm_base@[0-9]+\.ping\(')
  client_click 150 40
  answered() {
    local serial
    [ "$(count 'xdg_wm_base@[0-9]+\.ping\(')" -gt "$pings" ] || return 1
    serial=$(last_serial 'xdg_wm_base@[0-9]+\.ping\(')
    said 'pong\(' | grep -q "pong($serial)"
  }
  wait_for 5 answered || fail "the ping with a click went unanswered: $(said 'ping|pong' | tail -n 4)"

  # The caption dragged to the output's top-left corner moves the window there, with room on
  # the right and below; the frame's bottom-right corner, dragged 120 pixels right and 60 down,
  # resizes it; then the window, taken anywhere with Super and the right button, is made 60
  # pixels narrower and 30 lower.
  read -r fx fy fw fh < <(outer_box)
  drag_by $((fx + 100)) $((fy + 12)) $((20 - fx)) $((20 - fy))
  moved() { [ "$(outer_box)" = "20 20 $fw $fh" ]; }
  wait_for 5 moved || fail "a drag on the caption moved the window to $(outer_box), not 20 20 $fw $fh"
  read -r width height < <(program_client_size | tr x ' ')
  read -r fx fy fw fh < <(outer_box)
  drag_by $((fx + fw - 2)) $((fy + fh - 2)) 120 60
  resized_by "a drag on the frame's corner" 120 60
  read -r width height < <(program_client_size | tr x ' ')
  read -r fx fy fw fh < <(outer_box)
  drag_by $((fx + fw - 40)) $((fy + fh - 40)) -60 -30 super 3
  resized_by "Super and the right button" -60 -30
  close_by_alt_f4 "$pid"
  echo "PASS"
  exit 0
fi

start_wm "$wm"
if [ "$wm" = xfwm4-compositing ]; then
  wait_for 5 bash -c "[ \"\$('$xquery' owner _NET_WM_CM_S0)\" != 0x0 ]" ||
    fail "xfwm4 runs without its compositor"
fi

# window_prop WINDOW NAME: the value xprop shows after "=" or "#", or nothing when it is not set.
window_prop() {
  xprop -id "$1" "$2" | sed -n 's/^[^=#]*[=#] *//p'
}
wm_supports() { xprop -root _NET_SUPPORTED | grep -qw "$1"; }

locale=C.UTF-8
locale -a 2>/dev/null | grep -qx ru_RU.utf8 && locale=ru_RU.UTF-8
launched=$("$xquery" time)
LC_ALL= LC_CTYPE= LANG="$locale" DESKTOP_STARTUP_ID="e2e-launch_TIME$launched" "$exe" &
pid=$!
wid=$(window_named "ArrowPair")

# One leader for the program, a window of its own that names itself; a search by the class finds
# the window that shows, not the leader.
leader=$(window_prop "$wid" WM_CLIENT_LEADER)
[ -n "$leader" ] || fail "no WM_CLIENT_LEADER"
[ "$((leader))" -ne "$wid" ] || fail "the leader is the main window"
[ "$(window_prop "$leader" WM_CLIENT_LEADER)" = "$leader" ] || fail "the leader does not name itself"
[ "$(xdotool search --classname ArrowPair)" = "$wid" ] || fail "a search by the class finds $(xdotool search --classname ArrowPair | tr '\n' ' ')"
[ "$(window_prop "$wid" WM_LOCALE_NAME)" = "\"$locale\"" ] ||
  fail "WM_LOCALE_NAME is $(window_prop "$wid" WM_LOCALE_NAME), not $locale"

xprop -id "$wid" WM_PROTOCOLS | grep -qw _NET_WM_SYNC_REQUEST ||
  fail "WM_PROTOCOLS lacks _NET_WM_SYNC_REQUEST"
counter=$(window_prop "$wid" _NET_WM_SYNC_REQUEST_COUNTER)
[ -n "$counter" ] || fail "no _NET_WM_SYNC_REQUEST_COUNTER"
"$xquery" counter "$counter" >/dev/null || fail "the sync counter $counter cannot be read"

# The time goes on a window of its own where the window manager knows one.
holder=$wid
if wm_supports _NET_WM_USER_TIME_WINDOW; then
  holder=$(window_prop "$wid" _NET_WM_USER_TIME_WINDOW)
  [ -n "$holder" ] || fail "$wm supports _NET_WM_USER_TIME_WINDOW, but the window names none"
  [ -z "$(window_prop "$wid" _NET_WM_USER_TIME)" ] || fail "the time is on the top-level window too"
fi
user_time() { window_prop "$holder" _NET_WM_USER_TIME; }
[ "$(user_time)" = "$launched" ] || fail "the user time is $(user_time), not the launch's $launched"
xdotool mousemove --window "$wid" 150 40 click 1
later_than_launch() { [ "$(user_time)" -gt "$launched" ]; }
wait_for 5 later_than_launch || fail "a click left the user time at $(user_time)"

if wm_supports _NET_WM_SYNC_REQUEST; then
  read -r left right top bottom <<<"$(frame_extents "$wid")"
  read -r x y w h < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
  before=$("$xquery" counter "$counter")
  # The frame's bottom-right corner, dragged 120 pixels right and 60 down in steps, as a hand does.
  cx=$((x + w + right - 2))
  cy=$((y + h + bottom - 2))
  xdotool mousemove "$cx" "$cy" mousedown 1
  for step in $(seq 1 12); do xdotool mousemove $((cx + step * 10)) $((cy + step * 5)); done
  xdotool mouseup 1
  wanted="$((w + 120))x$((h + 60))"
  wait_for 5 size_is "$wid" "$wanted" || fail "dragged to $(client_size "$wid"), not $wanted"
  # The window manager waited on the counter for each step it configured, and got its numbers.
  counted() { [ "$("$xquery" counter "$counter")" -gt "$before" ]; }
  wait_for 5 counted || fail "the counter stayed at $before while $wm resized the window"
  wait_for 5 pixel_is "$wid" $((w + 110)) $((h + 50)) d4d0c8 ||
    fail "the new part of the window shows $(pixel "$wid" $((w + 110)) $((h + 50)))"
elif [ "$wm" = xfwm4-compositing ]; then
  fail "xfwm4 does not list _NET_WM_SYNC_REQUEST"
fi

close_by_wm "$wid" "$pid"
echo "PASS"
