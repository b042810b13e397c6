#!/usr/bin/env bash
# FaceToggles on a real X server, or with --wayland on weston: a click on SpeedButton1 latches it,
# so that it then looks as SpeedButton2 looked before (smiling face on the checkerboard) and
# SpeedButton2 pops up; Alt+F4 closes the window with exit code 0.
#   facetoggles.sh [--wayland] PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
require_host
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: no ImageMagick"; exit 77; }
work=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
start_display

"${ON_HOST[@]}" "$exe" &
pid=$!
await_window "$pid" "Кнопка TSpeedButton"

# Buttons are 33 x 33 at (8, 8), (40, 8) and (72, 8) for SpeedButton1, 3 and 2; the latched one's
# checkerboard starts with highlight at (2, 2) of the button.
wait_for 10 client_pixel_is 74 10 ffffff || fail "SpeedButton2 is not drawn latched"
[ "$(client_pixel 10 10)" = "d4d0c8" ] || fail "SpeedButton1 is not drawn up"

# Columns 40 and 72 belong to SpeedButton3, so each region leaves out the button's shared column:
# columns 1 to 31 of each button.
region() { client_shot "$work/$2.png" 31 33 "$1" 8; }
differs() { pixels_differing "$work/$1.png" "$work/$2.png"; }
region 73 b2-before
region 9 b1-before

client_click 24 24
wait_for 5 client_pixel_is 10 10 ffffff || fail "the click did not latch SpeedButton1"
wait_for 5 client_pixel_is 74 10 d4d0c8 || fail "SpeedButton2 did not pop up"
region 9 b1-after
region 73 b2-after
[ "$(differs b1-after b2-before)" = "0" ] || fail "latched SpeedButton1 does not look as SpeedButton2 did"
[ "$(differs b2-after b1-before)" = "0" ] || fail "released SpeedButton2 does not look as SpeedButton1 did"
[ "$(differs b1-after b1-before)" != "0" ] || fail "SpeedButton1 looks the same after the click"

close_by_alt_f4 "$pid"
echo "PASS"
