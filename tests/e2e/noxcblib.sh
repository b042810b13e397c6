#!/usr/bin/env bash
# The X11 host loads libxcb, libxcb-shm and libxcb-sync when it is made. One of them that cannot
# serve (here a library of its name without its functions, found first on LD_LIBRARY_PATH) is
# named with what it lacks, and the program ends with exit code 1; no X server is needed, as the
# libraries are loaded before connecting. A start on any other host, or with no display, loads
# none of them, so the stand-ins change nothing there: the headless run draws its window.
#   noxcblib.sh PROGRAM
set -uo pipefail
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
libraries=(libxcb.so.1 libxcb-shm.so.0 libxcb-sync.so.1)
export XDG_CACHE_HOME="$work/cache"

# stand_in DIR LIBRARY...: a library of each name that has none of XCB's functions.
stand_in() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  for library in "$@"; do
    cp /lib/x86_64-linux-gnu/libmd.so.0 "$dir/$library" || fail "no library to stand in"
  done
}

for library in "${libraries[@]}"; do
  stand_in "$work/$library" "$library"
  err=$(env CLASSIC_HOST=x11 DISPLAY=":9999" LD_LIBRARY_PATH="$work/$library" "$exe" 2>&1 >/dev/null)
  code=$?
  [ "$code" -eq 1 ] || fail "exit code $code with a stand-in $library"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "more than one line with a stand-in $library: $err"
  case "$err" in
    *"cannot open display \":9999\": $library lacks xcb_"*) ;;
    *) fail "message with a stand-in $library: $err" ;;
  esac
done

# loads_xcb LOG_PREFIX: whether the dynamic loader's log of that run names an XCB library.
loads_xcb() { cat "$1".* 2>/dev/null | grep -q 'file=libxcb'; }

stand_in "$work/all" "${libraries[@]}"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/headless" CLASSIC_HOST=headless CLASSIC_PNG="$work/window.png" \
  LD_LIBRARY_PATH="$work/all" "$exe" >/dev/null || fail "the headless run failed with the stand-ins"
[ "$(head -c 4 "$work/window.png" | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
  fail "the headless run wrote no PNG"
ls "$work"/headless.* >/dev/null 2>&1 || fail "the dynamic loader wrote no log"
! loads_xcb "$work/headless" || fail "the headless run loaded XCB"

err=$(env -u CLASSIC_HOST -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$work/nodisplay" LD_LIBRARY_PATH="$work/all" "$exe" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || fail "exit code $code without DISPLAY"
case "$err" in
  *'DISPLAY is not set'*) ;;
  *) fail "message without DISPLAY: $err" ;;
esac
! loads_xcb "$work/nodisplay" || fail "the run without DISPLAY loaded XCB"

env -u DISPLAY CLASSIC_HOST=wayland WAYLAND_DISPLAY=wayland-none LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$work/wayland" LD_LIBRARY_PATH="$work/all" "$exe" >/dev/null 2>&1
code=$?
[ "$code" -eq 1 ] || fail "exit code $code on a Wayland display that is not there"
! loads_xcb "$work/wayland" || fail "the Wayland run loaded XCB"
echo "PASS"
