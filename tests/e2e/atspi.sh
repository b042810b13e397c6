#!/usr/bin/env bash
# The bridge read and worked over AT-SPI as a screen reader does, with at-spi2-core's own bus and
# registry and python3's Atspi on Xvfb: the fixture's tree whole, an action with its effect, a
# selection, events to a listener, the actions that open and close a box in a modal loop, and a
# program started before accessibility is enabled appearing once it is.
#   atspi.sh FIXTURE
set -euo pipefail
fixture="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_x_tools
require_atspi
in_session_bus "$0" "$@"

pid=
listener=
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_atspi_bus
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
start_atspi_bus
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT

# Started before accessibility is on: not on the bus, until the setting turns on.
set_accessibility false
"$fixture" 2>"$work/stderr" &
pid=$!
window_named "Bridge fixture" >/dev/null
sleep 0.5
if ATSPI_TREE_WAIT=1 atspi tree access_fixture >/dev/null 2>&1; then fail "on the bus while accessibility is off"; fi
set_accessibility true
atspi tree access_fixture >"$work/tree" || fail "not on the bus once accessibility is on"
diff -u "$here/atspi/fixture-tree.txt" "$work/tree" || fail "the tree differs from atspi/fixture-tree.txt"

# Events: the listener hears the toggle's focus and check, and the label's new name.
mkfifo "$work/stdin"
atspi listen 20 object:state-changed:focused object:state-changed:checked \
  object:property-change:accessible-name window:activate <"$work/stdin" >"$work/events" &
listener=$!
exec 5>"$work/stdin"
wait_for 10 grep -q listening "$work/events" || fail "the listener did not start"
atspi action access_fixture "Bridge fixture/Option" toggle
wait_for 10 grep -q 'object:state-changed:checked check box "Option" 1' "$work/events" ||
  { cat "$work/events"; fail "no checked event for the toggle"; }
grep -q 'object:state-changed:focused check box "Option" 1' "$work/events" ||
  { cat "$work/events"; fail "no focus event for the toggle"; }

# An action and its effect: the button renames the label.
atspi action access_fixture "Bridge fixture/Press me" click
wait_for 10 grep -q 'object:property-change:accessible-name label "Pressed 1"' "$work/events" ||
  { cat "$work/events"; fail "no name event for the label"; }
atspi tree access_fixture >"$work/tree"
grep -q '^    label "Pressed 1"' "$work/tree" || fail "the click did not rename the label"
grep -q '^    push button "Press me" \[enabled focusable focused ' "$work/tree" ||
  fail "the button did not take the focus"
grep -q '^    check box "Option" \[checked enabled focusable ' "$work/tree" ||
  fail "the check box is not checked"
exec 5>&-
wait "$listener" 2>/dev/null || true
listener=

# tree_shows PATTERN: whether the fixture's tree, read now, has a line matching PATTERN.
tree_shows() {
  atspi tree access_fixture >"$work/now" 2>/dev/null && grep -q -e "$1" "$work/now"
}

# A selection: the third item is selected, the first no longer.
atspi select access_fixture "Bridge fixture/" 2
wait_for 10 tree_shows 'list item "Gamma" \[enabled selectable selected ' ||
  fail "the selection did not take"
tree_shows 'list item "Alpha" \[enabled selectable sensitive' || fail "the first item stayed selected"

# A box in a modal loop, opened and closed by actions: the bus is served inside the loop.
atspi action access_fixture "Bridge fixture/Open box" click
wait_for 10 tree_shows '^  dialog "Fixture box" \[active enabled modal ' || fail "the box did not appear in the tree"
tree_shows '^    push button "OK"' || fail "the box has no OK button"
atspi action access_fixture "Fixture box/OK" click
wait_for 10 tree_shows '^    label "Box closed"' || fail "the box's button did not end the modal loop"

# Turned off, the program leaves the bus, and goes on.
set_accessibility false
wait_for 10 bash -c "! ATSPI_TREE_WAIT=0 '$ATSPI_PYTHON' '$here/tools/atspi-tree.py' tree access_fixture >/dev/null 2>&1" ||
  fail "still on the bus once accessibility is off"
ATSPI_TREE_WAIT=1 atspi action access_fixture "Bridge fixture/Quit" click 2>/dev/null &&
  fail "answered while off"
set_accessibility true
atspi action access_fixture "Bridge fixture/Quit" click || fail "not back once on again"
wait_for 10 bash -c "! kill -0 $pid" || fail "the Quit action did not end the program"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code"
[ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "the program warned"; }
echo "PASS"
