#!/usr/bin/env bash
# A keyboard library that cannot serve (here a library of its name without its functions, found
# first on LD_LIBRARY_PATH) is named with the first function it lacks, once, and the program goes
# on without characters until it is ended. Each host loads them once its window is up and its loop
# idle, before any key: on X11 libxkbcommon before libxkbcommon-x11, on Wayland libxkbcommon alone.
#   noxkblib.sh PROGRAM
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
trap stop_xvfb EXIT
start_xvfb
work="$XVFB_DIR/work"
mkdir -p "$work"
export XDG_CACHE_HOME="$work/cache"

# stand_in LIBRARY: a folder holding a library of that name that has none of xkbcommon's names.
stand_in() {
  mkdir -p "$work/$1"
  cp /lib/x86_64-linux-gnu/libmd.so.0 "$work/$1/$1" || fail "no library to stand in"
}

# said_once ERRFILE TEXT: whether the program's standard error has TEXT on exactly one line.
said_once() { [ "$(grep -cF -- "$2" "$1")" -eq 1 ]; }

# ends_on_term PID WHAT ERRFILE TEXT: the program, still running, ends with exit code 0 on
# SIGTERM, having said TEXT and nothing else.
ends_on_term() {
  kill -0 "$1" 2>/dev/null || fail "$2: the program ended by itself"
  kill -TERM "$1"
  wait_for 5 bash -c "! kill -0 $1" || { kill -KILL "$1"; fail "$2: it went on after SIGTERM"; }
  local code=0
  wait "$1" || code=$?
  [ "$code" -eq 0 ] || fail "$2: exit code $code"
  [ "$(wc -l <"$3")" -eq 1 ] && said_once "$3" "$4" || fail "$2 said: $(cat "$3")"
}

# window_shown: whether weston's output shows the program's classic window.
window_shown() { weston_shot "$work/shot.png" && classic_client_area "$work/shot.png"; }

for library in libxkbcommon.so.0 libxkbcommon-x11.so.0; do
  stand_in "$library"
  case "$library" in
    libxkbcommon.so.0) expected="keys cannot be read: libxkbcommon.so.0 lacks xkb_" ;;
    *) expected="keys cannot be read: libxkbcommon-x11.so.0 lacks xkb_x11_" ;;
  esac
  err="$work/x11-$library.err"
  CLASSIC_HOST=x11 LD_LIBRARY_PATH="$work/$library" "$exe" 2>"$err" &
  pid=$!
  wid=$(window_named "ArrowPair")
  wait_for 5 said_once "$err" "$expected" ||
    fail "X11 with a stand-in $library: $(head -c 400 "$err")"
  # Keys still come, without characters, and nothing more is said of them.
  xdotool mousemove --window "$wid" 20 20 key a
  ends_on_term "$pid" "X11 with a stand-in $library" "$err" "$expected"
done

if command -v weston >/dev/null; then
  start_weston
  err="$work/wayland.err"
  LD_LIBRARY_PATH="$work/libxkbcommon.so.0" "${ON_WAYLAND[@]}" "$exe" 2>"$err" &
  pid=$!
  wait_for 10 window_shown ||
    fail "Wayland: no window appeared: $(head -c 400 "$err")"
  expected="keys cannot be read: libxkbcommon.so.0 lacks xkb_"
  wait_for 5 said_once "$err" "$expected" ||
    fail "Wayland with a stand-in libxkbcommon.so.0: $(head -c 400 "$err")"
  xdotool key a
  ends_on_term "$pid" "Wayland with a stand-in libxkbcommon.so.0" "$err" "$expected"
else
  echo "note: weston is not installed; the Wayland host is not checked"
fi
echo "PASS"
