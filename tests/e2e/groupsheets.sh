#!/usr/bin/env bash
# GroupSheets on a real X server, with no window manager or under the one named by the second
# argument, or with --wayland on weston: a click on the tab "Группа В" hides Эквадор, which lies
# on the first page, and keeps Германия, Коста-Рика and Польша, which lie over the page control,
# in view with their states; Ctrl+Tab and Ctrl+Shift+Tab turn the pages on and back; a click
# unchecks Германия; closing the window ends the program with exit code 0. At 144 dots per inch
# it opens scrolled to show the focused page control whole, for the client size the frame
# leaves. Closed by the frame's close box under a window manager and on weston, else with
# Alt+F4.
#   groupsheets.sh [--wayland] PROGRAM [WINDOW-MANAGER]
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
wm="${2:-}"
. "$(dirname "$0")/lib.sh"
require_host
[ -n "$wm" ] && require_wm "$wm"
trap stop_xvfb EXIT
start_display
[ -n "$wm" ] && start_wm "$wm"

"${ON_HOST[@]}" "$exe" &
pid=$!
await_window "$pid" "Чемпионат мира"

# Window coordinates at 96 dots per inch. The corner of a check box's box is its sunken frame's
# shadow (808080); its check mark's middle is black when checked, white when not. Эквадор lies
# on the first sheet at (4, 24) of PageControl1 at (152, 16).
shadow=808080
ecuador="297 122"
germany="176 74"
costa_rica="296 74"
poland="176 122"
germany_mark="181 82"
box_is() { client_pixel_is $1 "$2"; }

wait_for 10 box_is "$ecuador" "$shadow" || fail "Эквадор is not drawn on the first page"
for box in "$germany" "$costa_rica" "$poland"; do
  box_is "$box" "$shadow" || fail "the check box at $box is not drawn"
done
box_is "$germany_mark" 000000 || fail "Германия is not checked"

# The second tab of PageControl1, in the middle of its row.
client_click 241 27
wait_for 5 box_is "$ecuador" d4d0c8 || fail "Эквадор is still shown on Группа В"
for box in "$germany" "$costa_rica" "$poland"; do
  box_is "$box" "$shadow" || fail "the check box at $box went with the page"
done
box_is "$germany_mark" 000000 || fail "Германия lost its check on Группа В"

# The classic tabs took the focus: Ctrl+Tab goes on to Группа С, Ctrl+Shift+Tab twice back to
# Группа А, where Эквадор is again.
xdotool key ctrl+Tab
xdotool key ctrl+shift+Tab ctrl+shift+Tab
wait_for 5 box_is "$ecuador" "$shadow" || fail "Ctrl+Shift+Tab did not bring Группа А back"

client_click 200 80
wait_for 5 box_is "$germany_mark" ffffff || fail "a click did not uncheck Германия"

if [ -n "$wm" ] || [ "$HOST" = wayland ]; then
  close_by_frame "$pid"
else
  close_by_alt_f4 "$pid"
fi

# At 144 dots per inch the window opens scrolled to show PageControl1, which has the focus: its
# frame's dark right edge lies just left of the vertical scroll bar, also once the window
# manager's frame has given the window another client size than the designed one.
CLASSIC_DPI=144 "${ON_HOST[@]}" "$exe" &
pid=$!
await_window "$pid" "Чемпионат мира"
edge_at_bar() {
  local width
  width=$(program_client_size | cut -dx -f1)
  client_pixel_is $((width - 16)) 150 ffffff && client_pixel_is $((width - 17)) 150 404040
}
wait_for 10 edge_at_bar || fail "at 144 dpi PageControl1 does not reach the scroll bar (client $(program_client_size))"
if [ -n "$wm" ]; then
  close_by_frame "$pid"
else
  close_by_alt_f4 "$pid"
fi
echo "PASS"
