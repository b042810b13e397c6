#!/usr/bin/env bash
# What Orca would say for a program: the program on an Xvfb of its own, in a session bus of its
# own with at-spi2-core's bus and registry and accessibility on, Orca running with its speech and
# braille off and its debug log on; DRIVER (a command, run once the program is on the bus, e.g.
# atspi-tree.py's actions) works the program; then the lines Orca would have spoken are printed.
#   orca-speaks.sh APP_NAME PROGRAM [DRIVER...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: orca-speaks.sh APP_NAME PROGRAM [DRIVER...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib.sh"
. "$here/atspi-lib.sh"
require_x_tools
require_atspi
command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }
in_session_bus "$0" "$@"
app=$1 program=$2
shift 2

orca_pid=
pid=
home=$(mktemp -d)
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
  stop_atspi_bus
  stop_xvfb
  rm -rf "$home"
  return 0
}
trap cleanup EXIT
start_xvfb
start_atspi_bus
set_accessibility true
# Speech and braille would wait for a speech server and a braille display; the log says what
# would have gone to them. Orca writes its log in blocks and may never end when told to: it is run
# with the log line-buffered, and killed outright once read.
HOME=$home /usr/bin/python3 -c '
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, buffering=1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = sys.argv[2:]
runpy.run_path(sys.argv[0], run_name="__main__")' "$home/orca.log" "$(command -v orca)" \
  -d speech -d braille -d braille-monitor -u "$home/prefs" --debug-file="$home/orca.log" \
  >/dev/null 2>&1 &
orca_pid=$!
# Orca's log is written in blocks: its start shows on the bus, as the events it listens to.
a11y_bus=$(gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress |
  sed -n "s/^('\(.*\)',)\$/\1/p")
orca_listens() {
  gdbus call --address "$a11y_bus" -d org.a11y.atspi.Registry -o /org/a11y/atspi/registry \
    -m org.a11y.atspi.Registry.GetRegisteredEvents | grep -q Focus
}
wait_for 20 orca_listens || fail "Orca did not start"
"$program" >/dev/null 2>&1 &
pid=$!
ATSPI_TREE_WAIT=10 atspi tree "$app" >/dev/null || fail "$app is not on the bus"
sleep 1
if [ $# -gt 0 ]; then "$@"; fi
sleep 1.5
kill -KILL "$orca_pid"
wait "$orca_pid" 2>/dev/null || true
orca_pid=
sed -n "s/.*SPEECH OUTPUT: '\(.*\)'{.*/\1/p" "$home/orca.log"
