#!/usr/bin/env bash
# A program on a machine short of fonts (fontconfig pointed at a configuration of our own). With
# only a face that lacks Cyrillic it starts, draws what it can and names the package to install.
# With no face at all it shows its start-up error box, prints the message naming the package on
# standard error and ends with exit code 1 instead of aborting: headless, then on a real X server.
# With --wayland only the last, on weston: the box in the frame the Wayland host draws, which
# has no face for its caption either.
#   fonts.sh [--wayland] PROGRAM
set -uo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
[ "$HOST" = wayland ] && require_host
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

# config NAME [FONT_FOLDER]: a fonts.conf reading only that folder (none: no fonts at all).
config() {
  {
    echo '<?xml version="1.0"?><fontconfig>'
    [ -n "${2:-}" ] && echo "<dir>$2</dir>"
    echo "<cachedir>$work/cache</cachedir></fontconfig>"
  } >"$work/$1.conf"
  echo "$work/$1.conf"
}

names_package() { grep -q 'fonts-dejavu-extra' <<<"$err"; }
gone() { ! kill -0 "$1"; }
empty_conf=$(config empty)

# The start-up error box on a display: Enter closes it, and the program ends with exit code 1.
error_box_on_display() {
  start_display
  FONTCONFIG_FILE="$empty_conf" "${ON_HOST[@]}" env -u CLASSIC_HOST "$exe" 2>"$work/err" &
  pid=$!
  await_window "$pid" "Application Error"
  [ "$HOST" = x11 ] && client_point 20 20
  xdotool key Return
  wait_for 10 gone "$pid" || { kill "$pid"; fail "$HOST, no fonts: Enter did not close the box"; }
  wait "$pid"
  code=$?
  err=$(cat "$work/err")
  [ "$code" -eq 1 ] || fail "$HOST, no fonts: exit code $code: $err"
  names_package || fail "$HOST, no fonts: message: $err"
}

if [ "$HOST" = wayland ]; then
  error_box_on_display
  echo "PASS"
  exit 0
fi

# An installed face with Latin letters and no Cyrillic (tools/setup brings these), copied alone
# into a folder.
latin=""
for family in "Lohit Devanagari" "Abyssinica SIL" "Padauk"; do
  latin=$(fc-list ":family=$family:style=Regular" file 2>/dev/null | head -n 1 | sed 's/: *$//')
  [ -n "$latin" ] && break
done
[ -n "$latin" ] || { echo "SKIP: none of the Latin-only faces is installed"; exit 77; }
mkdir -p "$work/latin"
cp "$latin" "$work/latin/"
latin_conf=$(config latin "$work/latin")

# run CONF: the program on the headless host; sets code, out and err.
run() {
  out=$(FONTCONFIG_FILE="$1" CLASSIC_HOST=headless CLASSIC_PNG="$work/window.png" \
    timeout 30 "$exe" 2>"$work/err")
  code=$?
  err=$(cat "$work/err")
}

run "$latin_conf"
[ "$code" -eq 0 ] || fail "only $(basename "$latin"): exit code $code: $err"
[ -s "$work/window.png" ] && [ "$out" = "$work/window.png" ] || fail "only $(basename "$latin"): no picture"
grep -q 'no installed font can show Cyrillic for "Tahoma"' <<<"$err" && names_package ||
  fail "only $(basename "$latin"): warning: $err"

run "$empty_conf"
[ "$code" -eq 1 ] || fail "no fonts: exit code $code: $err"
grep -q '^Application Error: ' <<<"$err" && names_package || fail "no fonts: message: $err"
grep -q 'terminate' <<<"$err" && fail "no fonts: aborted: $err"

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  HOST=x11
  ON_HOST=(env)
  error_box_on_display
else
  echo "no Xvfb/xdotool: the X11 case is left out"
fi
echo "PASS"
