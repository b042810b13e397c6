#!/usr/bin/env bash
# FaceToggles on a real X server: a click on SpeedButton1 latches it, so that it then looks as
# SpeedButton2 looked before (smiling face on the checkerboard) and SpeedButton2 pops up; Alt+F4
# closes the window with exit code 0.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: no ImageMagick"; exit 77; }
work=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
start_xvfb

"$exe" &
pid=$!
wid=$(window_named "Кнопка TSpeedButton")

# Buttons are 33 x 33 at (8, 8), (40, 8) and (72, 8) for SpeedButton1, 3 and 2; the latched one's
# checkerboard starts with highlight at (2, 2) of the button.
wait_for 10 pixel_is "$wid" 74 10 ffffff || fail "SpeedButton2 is not drawn latched"
[ "$(pixel "$wid" 10 10)" = "d4d0c8" ] || fail "SpeedButton1 is not drawn up"

# Columns 40 and 72 belong to SpeedButton3, so each region leaves out the button's shared column:
# columns 1 to 31 of each button.
region() { import -window "$wid" -crop "31x33+$1+8" +repage "$work/$2.png"; }
differs() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1; }
region 73 b2-before
region 9 b1-before

xdotool mousemove --window "$wid" 24 24 click 1
wait_for 5 pixel_is "$wid" 10 10 ffffff || fail "the click did not latch SpeedButton1"
wait_for 5 pixel_is "$wid" 74 10 d4d0c8 || fail "SpeedButton2 did not pop up"
region 9 b1-after
region 73 b2-after
[ "$(differs b1-after b2-before)" = "0" ] || fail "latched SpeedButton1 does not look as SpeedButton2 did"
[ "$(differs b2-after b1-before)" = "0" ] || fail "released SpeedButton2 does not look as SpeedButton1 did"
[ "$(differs b1-after b1-before)" != "0" ] || fail "SpeedButton1 looks the same after the click"

close_with_alt_f4 "$wid" "$pid"
echo "PASS"
