#!/usr/bin/env bash
# The end of a session as a logout or a shutdown brings it (SIGTERM) and a hang-up (SIGHUP), on
# a real X server or with --wayland on weston: the program closes its window and ends with exit
# code 0, asleep in its loop or with a timer running. An interrupt (SIGINT) keeps its usual
# meaning and ends it as that signal does.
#   sessionend.sh [--wayland] ARROWPAIR DESKCLOCK
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
arrowpair="$1"
deskclock="$2"
. "$(dirname "$0")/lib.sh"
require_host
trap stop_xvfb EXIT
start_display

# shown: whether the program's window is on the screen.
shown() {
  if [ "$HOST" = x11 ]; then
    xwininfo -id "$WIN" | grep -q IsViewable
  else
    ! weston_output_empty
  fi
}

# ends_with EXE WINDOW-NAME SIGNAL CODE: the program, shown, ends with CODE on the signal.
ends_with() {
  local pid code=0
  # A background job of a script starts with SIGINT ignored; a program from a desktop does not.
  env --default-signal=INT "${ON_HOST[@]}" "$1" &
  pid=$!
  await_window "$pid" "$2"
  wait_for 10 shown || fail "$2 was not shown"
  kill -s "$3" "$pid"
  wait_for 5 bash -c "! kill -0 $pid" || { kill -KILL "$pid"; fail "$2 went on after SIG$3"; }
  wait "$pid" || code=$?
  [ "$code" -eq "$4" ] || fail "$2 ended with $code after SIG$3, not $4"
  wait_for 5 window_gone || fail "the window of $2 stayed after SIG$3"
  echo "$2: SIG$3 ends it with $code"
}

ends_with "$arrowpair" ArrowPair TERM 0
ends_with "$arrowpair" ArrowPair HUP 0
ends_with "$deskclock" "Цифровые часы" TERM 0
ends_with "$arrowpair" ArrowPair INT 130
echo "PASS"
