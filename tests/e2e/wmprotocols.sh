#!/usr/bin/env bash
# ArrowPair under a real window manager (the second argument: openbox, xfwm4-compositing or
# fluxbox; the third is the xquery tool), as that window manager reads it: xprop shows the client
# leader, the locale, the resize protocol with its counter, and the time of the user's last
# action, from the launch and then from a click. Where the window manager resizes in step with its
# clients (_NET_WM_SYNC_REQUEST in _NET_SUPPORTED), dragging the frame's corner resizes the window,
# the counter it waits on takes its numbers, and the new part is drawn.
set -euo pipefail
exe="$1"
wm="$2"
xquery="$3"
. "$(dirname "$0")/lib.sh"
require_x_tools
require_wm "$wm"
trap stop_xvfb EXIT
start_xvfb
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
