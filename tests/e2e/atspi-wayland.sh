#!/usr/bin/env bash
# The bridge on the Wayland host, on weston: the fixture's tree as on X11, an action with its
# effect, and a box opened and closed by actions in a modal loop, whose waits are the Wayland
# host's with the accessibility bus in them.
#   atspi-wayland.sh FIXTURE
set -euo pipefail
fixture="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_weston
require_atspi
in_session_bus "$0" "$@"

pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_atspi_bus
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
start_weston
start_atspi_bus
set_accessibility true
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT

"${ON_WAYLAND[@]}" "$fixture" 2>"$work/stderr" &
pid=$!
atspi tree access_fixture >"$work/tree" || fail "not on the bus"
diff -u "$here/atspi/fixture-tree.txt" "$work/tree" || fail "the tree differs from atspi/fixture-tree.txt"

tree_shows() {
  atspi tree access_fixture >"$work/now" 2>/dev/null && grep -q -e "$1" "$work/now"
}
atspi action access_fixture "Bridge fixture/Press me" click
wait_for 10 tree_shows '^    label "Pressed 1"' || fail "the click did not rename the label"
atspi action access_fixture "Bridge fixture/Open box" click
wait_for 10 tree_shows '^  dialog "Fixture box"' || fail "the box did not appear in the tree"
atspi action access_fixture "Fixture box/OK" click
wait_for 10 tree_shows '^    label "Box closed"' || fail "the box's button did not end the modal loop"
atspi action access_fixture "Bridge fixture/Quit" click
wait_for 10 bash -c "! kill -0 $pid" || fail "the Quit action did not end the program"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code"
[ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "the program warned"; }
echo "PASS"
