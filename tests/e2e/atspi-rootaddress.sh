#!/usr/bin/env bash
# On X11 the accessibility bus's address is also on the root window (AT_SPI_BUS, which the bus
# launcher sets), and the bridge takes it first: a program whose own session bus gives only a dead
# address still reaches the bus the root window names; without the property it falls back to that
# dead address, with one warning.
#   atspi-rootaddress.sh FIXTURE
set -euo pipefail
fixture="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_x_tools
require_atspi
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed"; exit 77; }
in_session_bus "$0" "$@"

pid=
work=
cleanup() {
  # The fixture is the inner session's child: ended by its own pid, its session bus goes with it.
  if [ -n "$pid" ]; then
    kill "$(cat "$work/fixture.pid")" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  stop_atspi_bus
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
start_atspi_bus
set_accessibility true
wait_for 10 bash -c "xprop -root AT_SPI_BUS | grep -q unix:" ||
  fail "the bus launcher did not publish AT_SPI_BUS on the root window"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT

# in_other_session NAME: the fixture in a session bus of its own, whose accessibility service
# says accessibility is on and gives an address where nothing listens.
in_other_session() {
  dbus-run-session -- bash -c '
    mkfifo "$1/fake-in-$2"
    "$3" "$4" dead "unix:path=$1/no-bus" <"$1/fake-in-$2" >"$1/fake-$2.out" 2>&1 &
    exec 5>"$1/fake-in-$2"
    for _ in $(seq 100); do grep -q ready "$1/fake-$2.out" && break; sleep 0.1; done
    echo $$ >"$1/fixture.pid"
    exec "$5"' _ "$work" "$1" "$ATSPI_PYTHON" "$here/tools/fake-a11y-bus.py" "$fixture" \
    2>"$work/$1.stderr" &
  pid=$!
}

in_other_session published
atspi tree access_fixture >"$work/tree" || fail "the root window's address was not taken"
diff -u "$here/atspi/fixture-tree.txt" "$work/tree" || fail "the tree differs from atspi/fixture-tree.txt"
atspi action access_fixture "Bridge fixture/Quit" click
wait_for 10 bash -c "! kill -0 $pid" || fail "the Quit action did not end the program"
pid=
if grep -q accessibility "$work/published.stderr"; then
  cat "$work/published.stderr"
  fail "a warning though the published bus was reached"
fi

xprop -root -remove AT_SPI_BUS
in_other_session unpublished
wait_for 10 grep -q "accessibility bus at unix:path=$work/no-bus" "$work/unpublished.stderr" ||
  { cat "$work/unpublished.stderr"; fail "no warning for the session's dead address"; }
if ATSPI_TREE_WAIT=1 atspi tree access_fixture >/dev/null 2>&1; then
  fail "on the bus without the root window's address"
fi
kill "$(cat "$work/fixture.pid")"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS"
