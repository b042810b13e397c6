#!/usr/bin/env bash
# The bridge where the buses fail: without any session bus the program starts as before, loads
# no libsystemd and says nothing; a dead session bus address, a dead accessibility bus address
# and an accessibility service that never answers are at most one warning line each, and the
# window is drawn and closes as always.
#   atspi-badbus.sh FIXTURE
set -euo pipefail
fixture="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_x_tools
require_atspi
in_session_bus "$0" "$@"

work=$(mktemp -d)
pid=
fake=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$fake" ] && kill "$fake" 2>/dev/null
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
session_bus=$DBUS_SESSION_BUS_ADDRESS

# run_fixture NAME ENV...: starts the fixture with that environment; waits for its window's
# first frame.
run_fixture() {
  local name=$1
  shift
  env "$@" "$fixture" 2>"$work/$name.stderr" &
  pid=$!
  local wid
  wid=$(window_named "Bridge fixture")
  wait_for 10 pixel_is "$wid" 5 5 d4d0c8 || fail "$name: the window was not drawn"
}

# end_fixture NAME LINES: the program ends on SIGTERM with exit code 0, having printed at most
# LINES lines.
end_fixture() {
  kill -TERM "$pid"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$1: exit code $code"
  local lines
  lines=$(wc -l <"$work/$1.stderr")
  [ "$lines" -le "$2" ] || { cat "$work/$1.stderr"; fail "$1: $lines lines on standard error"; }
}

# No session bus at all: libsystemd is never loaded.
mkdir "$work/runtime"
run_fixture nobus -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime"
sleep 0.3
if grep -q libsystemd "/proc/$pid/maps"; then fail "nobus: libsystemd was loaded"; fi
end_fixture nobus 0

# A session bus address where nothing listens.
run_fixture deadsession DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
wait_for 5 test -s "$work/deadsession.stderr" || fail "deadsession: no warning"
end_fixture deadsession 1

# An accessibility service that gives an address where nothing listens.
mkfifo "$work/fake-in"
"$ATSPI_PYTHON" "$here/tools/fake-a11y-bus.py" dead "unix:path=$work/no-a11y-bus" \
  <"$work/fake-in" >"$work/fake.out" 2>&1 &
fake=$!
exec 5>"$work/fake-in"
wait_for 10 grep -q ready "$work/fake.out" || fail "the fake accessibility service did not start"
run_fixture deada11y DBUS_SESSION_BUS_ADDRESS="$session_bus"
wait_for 5 grep -q "accessibility bus at unix:path=$work/no-a11y-bus" "$work/deada11y.stderr" ||
  { cat "$work/deada11y.stderr"; fail "deada11y: no warning naming the address"; }
end_fixture deada11y 1
exec 5>&-
wait "$fake" 2>/dev/null || true

# An accessibility service that takes the calls and never answers: the window is drawn and
# closes as always, whatever the bus does.
"$ATSPI_PYTHON" "$here/tools/fake-a11y-bus.py" silent <"$work/fake-in" >"$work/fake.out" 2>&1 &
fake=$!
exec 5>"$work/fake-in"
wait_for 10 grep -q ready "$work/fake.out" || fail "the fake accessibility service did not start"
run_fixture silent DBUS_SESSION_BUS_ADDRESS="$session_bus"
end_fixture silent 1
exec 5>&-
echo "PASS"
