#!/usr/bin/env bash
# The five programs as a screen reader reads and works them over AT-SPI (at-spi2-core's bus and
# registry, python3's Atspi, on Xvfb): each program's tree whole, as atspi/PROGRAM-tree.txt has it
# (every control, its role, name, states, place and actions, children in order), then one action
# of each kind with its effect: ArrowPair's task done with a selection and the spin button's lower
# half with the items it moves, GroupSheets' page chosen with the controls it hides and a check box
# toggled, FaceToggles' speed button latched, DeskClock's label renamed as the time goes on, and
# KindGallery's focus moved by Tab with the focus event it sends, the focus given to "Закрыть" and
# "Закрыть" ending the program. With --wayland, on weston: the same tree
# and the same steps, the window's place on the screen being the compositor's to keep.
#   atspiprograms.sh [--wayland] ARROWPAIR GROUPSHEETS FACETOGGLES KINDGALLERY DESKCLOCK
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_host
require_atspi
command -v faketime >/dev/null || { echo "SKIP: faketime is not installed"; exit 77; }
if [ "$HOST" = wayland ]; then in_session_bus "$0" --wayland "$@"; else in_session_bus "$0" "$@"; fi
[ $# -eq 5 ] || fail "usage: atspiprograms.sh ARROWPAIR GROUPSHEETS FACETOGGLES KINDGALLERY DESKCLOCK"

pid=
listener=
work=$(mktemp -d)
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_atspi_bus
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_display
start_atspi_bus
set_accessibility true

# start NAME EXE [frozen]: starts the program (DeskClock at a frozen time for its tree), waits for
# its window and checks its tree against atspi/NAME-tree.txt.
start() {
  local name=$1 exe=$2
  if [ "${3:-}" = frozen ]; then
    env "${FROZEN_CLOCK_ENV[@]}" CLASSIC_LOCAL_TIME="2027-01-02 10:11:12" \
      "${ON_HOST[@]}" faketime -f "2027-01-02 10:11:12" "$exe" 2>"$work/stderr" &
  else
    "${ON_HOST[@]}" "$exe" 2>"$work/stderr" &
  fi
  pid=$!
  wait_for 10 tree_shows "$name" '^  frame ' || fail "$name: no frame on the bus"
  atspi tree "$name" >"$work/tree"
  diff -u "$here/atspi/$name-tree.txt" "$work/tree" || fail "$name: the tree differs from atspi/$name-tree.txt"
}

# tree_shows NAME PATTERN: whether NAME's tree, read now, has a line matching PATTERN.
tree_shows() {
  atspi tree "$1" >"$work/now" 2>/dev/null && grep -q -e "$2" "$work/now"
}

# item NAME N: the Nth list item line (1 first) of NAME's tree now.
item() { atspi tree "$1" | grep 'list item' | sed -n "$2p"; }

# listen EVENT...: a listener, as a screen reader registers one, printing into $work/events.
listen() {
  rm -f "$work/stdin" "$work/events"
  mkfifo "$work/stdin"
  atspi listen 60 "$@" <"$work/stdin" >"$work/events" &
  listener=$!
  exec 5>"$work/stdin"
  wait_for 10 grep -q listening "$work/events" || fail "the listener did not start"
}
stop_listening() {
  exec 5>&-
  wait "$listener" 2>/dev/null || true
  listener=
}
heard() {
  wait_for 10 grep -qF "$1" "$work/events" || { cat "$work/events"; fail "not heard: $1"; }
}

# ended NAME: the program ends by itself with exit code 0 and said nothing.
ended() {
  wait_for 10 bash -c "! kill -0 $pid" || fail "$1 did not end"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$1: exit code $code"
  [ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "$1 warned"; }
}
stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

frame="Использование компонента ArrowPair"
start ArrowPair "$1"
# The task with a screen reader: the first name selected through the list's selection, the
# lower half clicked, and the name is second: the list's item at 0 goes and one comes at 1.
listen object:state-changed:selected object:selection-changed object:children-changed
atspi select ArrowPair "$frame/#2" 0
heard 'object:state-changed:selected list item "Великобритания" 1'
atspi action ArrowPair "$frame/#1/#1" click
moved_down() { [[ "$(item ArrowPair 2)" == *'"Великобритания" [enabled focusable focused selectable selected'* ]]; }
wait_for 5 moved_down || fail "the lower half did not move the selected name down: $(item ArrowPair 2)"
[[ "$(item ArrowPair 1)" == *'"Германия" '* ]] || fail "the first name is not Германия: $(item ArrowPair 1)"
heard 'object:children-changed:remove list "" 0'
heard 'object:children-changed:add list "" 1'
stop_listening
stop
echo "ArrowPair: its tree, and a name moved down with the spin button over AT-SPI"

# Its caption holds a "/": the frame is named by its place.
frame="#0"
start GroupSheets "$2"
listen object:state-changed:selected object:state-changed:showing object:state-changed:checked
# The first page control's second tab, through its selection: the page control's own steps; the
# first sheet's controls stop showing.
atspi select GroupSheets "$frame/#3" 1
heard 'object:state-changed:selected page tab "Группа В" 1'
heard 'object:state-changed:showing check box "Эквадор" 0'
tree_shows GroupSheets '^      page tab "Группа В" \[enabled selectable selected ' ||
  fail "the second tab was not selected"
tree_shows GroupSheets '^      page tab "Группа А" \[enabled selectable sensitive ' ||
  fail "the first tab stayed selected"
atspi action GroupSheets "$frame/Коста-Рика" toggle
heard 'object:state-changed:checked check box "Коста-Рика" 1'
tree_shows GroupSheets '^    check box "Коста-Рика" \[checkable checked ' || fail "the check box was not checked"
stop_listening
stop
echo "GroupSheets: its tree, a page chosen and a check box toggled over AT-SPI"

frame="Кнопка TSpeedButton"
start FaceToggles "$3"
# The first speed button of the group latched; the one latched before is released.
atspi action FaceToggles "$frame/#0/#0" toggle
wait_for 5 tree_shows FaceToggles '^      toggle button "" \[checkable checked enabled sensitive showing visible\] 8,8 ' ||
  fail "the first speed button did not latch"
atspi tree FaceToggles | grep -q '"" \[checkable checked enabled sensitive showing visible\] 72,8 ' &&
  fail "the speed button latched before is still latched"
stop
echo "FaceToggles: its tree, and a speed button latched over AT-SPI"

start DeskClock "$5" frozen
stop
# At the real time, the label's name follows the time, once a second.
"${ON_HOST[@]}" "$5" 2>"$work/stderr" &
pid=$!
wait_for 10 tree_shows DeskClock '^    label ' || fail "DeskClock: no label on the bus"
listen object:property-change:accessible-name
heard 'object:property-change:accessible-name label "'
stop_listening
stop
echo "DeskClock: its tree at a frozen time, and the label renamed as the time goes on"

frame="Варианты исполнения кнопки TBitBtn "
start KindGallery "$4"
# Tab moves the focus from the first button to the second, and the default button with it.
listen object:state-changed:focused
if [ "$HOST" = x11 ]; then
  win=$(window_named "Варианты исполнения")
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --window "$win" Tab
else
  # Weston gives the new window the keyboard; keys go to weston's X window.
  await_window "$pid" KindGallery
  xdotool key Tab
fi
heard 'object:state-changed:focused push button "Все" 1'
wait_for 5 tree_shows KindGallery '^    push button "Все" \[enabled focusable focused is-default ' ||
  fail "the second button did not take the focus and the default"
# The focus given as a screen reader gives it, and the default with it.
atspi focus KindGallery "$frame/Закрыть"
heard 'object:state-changed:focused push button "Закрыть" 1'
wait_for 5 tree_shows KindGallery '^    push button "Закрыть" \[enabled focusable focused is-default ' ||
  fail "the close button did not take the focus and the default"
stop_listening
atspi action KindGallery "$frame/Закрыть" click
ended KindGallery
echo "KindGallery: its tree, Tab's focus event, and \"Закрыть\" ending the program over AT-SPI"
echo "PASS"
