#!/usr/bin/env bash
# ArrowPair under a real XSETTINGS daemon (xsettingsd): its Xft/DPI scales the window at start
# as Xft.dpi does, and wins over it; a change of Xft/Antialias while the program runs redraws the
# text as a start with it draws it; the cursor theme's library is loaded only once the pointer
# comes over the window.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
command -v xsettingsd >/dev/null || { echo "SKIP: xsettingsd is not installed"; exit 77; }
work=$(mktemp -d)
daemon=
stop_daemon() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
    daemon=
  fi
}
pid=
cleanup() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; }
  stop_daemon
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
export XDG_CACHE_HOME="$work/cache"

resources() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf "$1")"; }

# start_daemon SETTINGS: runs xsettingsd with those lines as its configuration and waits until it
# owns the selection.
start_daemon() {
  printf "$1" >"$work/xsettingsd.conf"
  xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
  daemon=$!
  wait_for 10 grep -q "Took ownership" "$work/xsettingsd.log" || fail "xsettingsd did not start"
}

# shot WINDOW FILE: the window's pixels, once two readings in a row agree.
shot() {
  local deadline=$(($(date +%s) + 10))
  import -window "$1" -depth 8 "rgb:$2"
  while :; do
    sleep 0.1
    import -window "$1" -depth 8 "rgb:$2.again"
    cmp -s "$2" "$2.again" && return 0
    mv "$2.again" "$2"
    [ "$(date +%s)" -ge "$deadline" ] && fail "the window did not settle"
  done
}

# run NAME: starts the program, keeps its first picture as NAME and leaves it running ($pid,
# $wid). The pointer stays away from the window.
run() {
  xdotool mousemove 1000 700
  "$exe" &
  pid=$!
  wid=$(window_named "ArrowPair")
  wait_for 10 pixel_is "$wid" 2 2 d4d0c8 || fail "$1: the window was not drawn"
  shot "$wid" "$work/$1"
}

resources 'Xft.dpi:\t144\n'
run resources-144
close_with_alt_f4 "$wid" "$pid"
resources 'Xft.dpi:\t96\n'
run resources-96
close_with_alt_f4 "$wid" "$pid"
cmp -s "$work/resources-144" "$work/resources-96" && fail "144 dots per inch drew what 96 draw"

# The daemon's 144 dots per inch (in 1024ths) over the resources' 96.
start_daemon 'Xft/DPI 147456\nXft/Antialias 1\n'
run daemon-144
cmp -s "$work/daemon-144" "$work/resources-144" ||
  fail "the daemon's Xft/DPI 144 did not scale the window as Xft.dpi 144 does"

# Live: one-bit glyphs, as a start with Xft.antialias off draws them.
printf 'Xft/DPI 147456\nXft/Antialias 0\n' >"$work/xsettingsd.conf"
kill -HUP "$daemon"
wait_for 10 bash -c "import -window $wid -depth 8 rgb:- | cmp -s - '$work/daemon-144' && exit 1 || exit 0" ||
  fail "the daemon's Xft/Antialias 0 did not redraw the text"
shot "$wid" "$work/daemon-mono"

grep -q libxcb-cursor "/proc/$pid/maps" && fail "the cursor library was loaded before the pointer came"
xdotool mousemove --window "$wid" 150 40
wait_for 5 grep -q libxcb-cursor "/proc/$pid/maps" || fail "the pointer's coming did not load it"
close_with_alt_f4 "$wid" "$pid"
stop_daemon

resources 'Xft.dpi:\t144\nXft.antialias:\t0\n'
run resources-mono
close_with_alt_f4 "$wid" "$pid"
cmp -s "$work/daemon-mono" "$work/resources-mono" ||
  fail "the text redrawn with the daemon's Xft/Antialias 0 is not what a start with it draws"
echo "PASS"
