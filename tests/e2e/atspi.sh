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

# tree_shows PATTERN: whether the fixture's tree, read now, has a line matching PATTERN.
tree_shows() {
  atspi tree access_fixture >"$work/now" 2>/dev/null && grep -q -e "$1" "$work/now"
}

# heard LINE: waits for the listener to print LINE (an event, its source's role and name, and
# its first detail).
heard() {
  wait_for 10 grep -qF "$1" "$work/events" || { cat "$work/events"; fail "not heard: $1"; }
}

# A listener, as a screen reader registers one, hears each step below.
mkfifo "$work/stdin"
atspi listen 60 object:state-changed:focused object:state-changed:checked \
  object:state-changed:selected object:property-change:accessible-name object:selection-changed \
  object:children-changed window:activate window:deactivate <"$work/stdin" >"$work/events" &
listener=$!
exec 5>"$work/stdin"
wait_for 10 grep -q listening "$work/events" || fail "the listener did not start"

# A toggle: the check box takes the focus and is checked.
atspi action access_fixture "Bridge fixture/Option" toggle
heard 'object:state-changed:focused check box "Option" 1'
heard 'object:state-changed:checked check box "Option" 1'

# An action and its effect: the button renames the label.
atspi action access_fixture "Bridge fixture/Press me" click
heard 'object:state-changed:focused check box "Option" 0'
heard 'object:property-change:accessible-name label "Pressed 1" 0'
atspi tree access_fixture >"$work/tree"
grep -q '^    label "Pressed 1"' "$work/tree" || fail "the click did not rename the label"
grep -q '^    push button "Press me" \[enabled focusable focused is-default ' "$work/tree" ||
  fail "the button did not take the focus"
grep -q '^    check box "Option" \[checkable checked enabled focusable ' "$work/tree" ||
  fail "the check box is not checked"

# A selection: the third item is selected, the first no longer.
atspi select access_fixture "Bridge fixture/" 2
heard 'object:state-changed:selected list item "Alpha" 0'
heard 'object:state-changed:selected list item "Gamma" 1'
heard 'object:selection-changed list "" 0'
tree_shows 'list item "Gamma" \[enabled selectable selected ' || fail "the selection did not take"
tree_shows 'list item "Alpha" \[enabled selectable sensitive' || fail "the first item stayed selected"

# A box in a modal loop, opened and closed by actions: the bus is served inside the loop, and the
# application's children change with the box.
atspi action access_fixture "Bridge fixture/Open box" click
heard 'window:deactivate frame "Bridge fixture" 0'
heard 'window:activate dialog "Fixture box" 0'
heard 'object:children-changed:add application "access_fixture" 1'
tree_shows '^  dialog "Fixture box" \[active enabled modal ' || fail "the box did not appear in the tree"
tree_shows '^    push button "OK"' || fail "the box has no OK button"
# The button goes with its box: a client still holding it is told so, and the program goes on.
atspi gone access_fixture "Fixture box/OK" click >"$work/gone" || fail "the box's button still answers"
grep -q "gone: .*No object at /org/a11y/atspi/accessible/" "$work/gone" ||
  { cat "$work/gone"; fail "not the bridge's answer for an object gone"; }
heard 'object:children-changed:remove application "access_fixture" 1'
heard 'window:activate frame "Bridge fixture" 0'
wait_for 10 tree_shows '^    label "Box closed"' || fail "the box's button did not end the modal loop"
exec 5>&-
wait "$listener" 2>/dev/null || true
listener=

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
