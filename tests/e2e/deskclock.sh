#!/usr/bin/env bash
# DeskClock on a real X server, once with a 24-hour and once with a 12-hour locale: the caption,
# digits that change every second, and exit code 0 when closed.
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
trap stop_xvfb EXIT
start_xvfb

shot() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum; }
# changed_since WINDOW DIGEST: whether the window's picture differs from DIGEST now.
changed_since() { [ "$(shot "$1")" != "$2" ]; }

run_with() {
  local locale=$1
  LC_ALL= LC_TIME="$locale" LANG="$locale" "$exe" &
  local pid=$!
  local wid
  wid=$(window_named "Цифровые часы")
  [ "$(xdotool getwindowname "$wid")" = "Цифровые часы" ] || fail "$locale: caption"
  local first
  first=$(shot "$wid")
  wait_for 3 changed_since "$wid" "$first" || fail "$locale: the time did not change"
  close_with_alt_f4 "$wid" "$pid"
}

for locale in ru_RU.UTF-8 en_US.UTF-8; do
  locale -a | grep -qi "^${locale%%.*}\.utf-\?8$" || { echo "SKIP: locale $locale is not installed"; exit 77; }
  run_with "$locale"
done
echo "PASS"
