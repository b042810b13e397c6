#!/usr/bin/env bash
# A program whose libwayland-client cannot serve (here a library of that name without its
# functions, found first on LD_LIBRARY_PATH) says so when the Wayland host is asked for and ends
# with exit code 1; when Wayland was chosen by WAYLAND_DISPLAY alone, it warns and goes on to
# DISPLAY's X server. No compositor is needed: the library is loaded before connecting.
#   nowaylandlib.sh PROGRAM
set -uo pipefail
exe="$1"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cp /lib/x86_64-linux-gnu/libmd.so.0 "$fake/libwayland-client.so.0" ||
  { echo "FAIL: no library to stand in"; exit 1; }

err=$(env -u DISPLAY CLASSIC_HOST=wayland WAYLAND_DISPLAY=wayland-none LD_LIBRARY_PATH="$fake" \
  "$exe" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code with CLASSIC_HOST=wayland"; exit 1; }
case "$err" in
  *'libwayland-client.so.0 lacks wl_'*) ;;
  *) echo "FAIL: message with CLASSIC_HOST=wayland: $err"; exit 1 ;;
esac

err=$(env -u CLASSIC_HOST WAYLAND_DISPLAY=wayland-none DISPLAY=":9999" LD_LIBRARY_PATH="$fake" \
  "$exe" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code falling back to X11"; exit 1; }
case "$err" in
  *'libwayland-client.so.0 lacks wl_'*'using the X11 display ":9999"'*'cannot open display ":9999"'*) ;;
  *) echo "FAIL: message falling back to X11: $err"; exit 1 ;;
esac
echo "PASS"
