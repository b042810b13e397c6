#!/usr/bin/env bash
# DeskClock on a real X server, or with --wayland on weston, once with a 24-hour and once with a
# 12-hour locale: the caption (on X11; the title the compositor gets is checked by
# wmprotocols.sh), digits that change every second on the real clock, and exit code 0 when
# closed. Then, under a frozen clock, the window in each locale must be the headless host's
# picture of the same time and locale, and the two pictures must differ: the time format follows
# LC_TIME (LANG is C there, so nothing else can give it).
#   deskclock.sh [--wayland] PROGRAM
set -euo pipefail
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
exe="$1"
. "$(dirname "$0")/lib.sh"
require_host
command -v faketime >/dev/null || { echo "SKIP: no faketime (tools/setup installs it)"; exit 77; }
for locale in ru_RU.UTF-8 en_US.UTF-8; do
  locale -a | grep -qi "^${locale%%.*}\.utf-\?8$" || { echo "SKIP: locale $locale is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_display

# changed_since PNG: whether the client area's picture differs from PNG now.
changed_since() {
  client_shot "$work/now.png" && [ "$(pixels_differing "$work/now.png" "$1")" != 0 ]
}

run_with() {
  local locale=$1
  LC_ALL= LC_TIME="$locale" LANG="$locale" "${ON_HOST[@]}" "$exe" &
  local pid=$!
  await_window "$pid" "Цифровые часы"
  if [ "$HOST" = x11 ]; then
    [ "$(xdotool getwindowname "$WIN")" = "Цифровые часы" ] || fail "$locale: caption"
  fi
  client_shot "$work/first.png"
  wait_for 3 changed_since "$work/first.png" || fail "$locale: the time did not change"
  close_by_alt_f4 "$pid"
}

for locale in ru_RU.UTF-8 en_US.UTF-8; do
  run_with "$locale"
done

# 21:05:07 reads differently on the 12-hour and the 24-hour clock.
frozen="2026-03-02 21:05:07"

# same_picture A B: whether two pictures have the same pixels.
same_picture() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
# window_shows PNG: whether the client area's picture is PNG now.
window_shows() { client_shot "$work/shot.png" && same_picture "$work/shot.png" "$1"; }

headless_picture() {
  CLASSIC_HOST=headless CLASSIC_LOCAL_TIME="$frozen" CLASSIC_PNG="$work/$1.png" \
    LC_ALL= LANG=C LC_TIME="$1" "$exe" >/dev/null || fail "$1: the headless run failed"
}

frozen_run() {
  local locale=$1
  # The wall clock stands still and the timer's monotonic clock runs, so every tick shows the
  # same text.
  env "${FROZEN_CLOCK_ENV[@]}" LC_ALL= LANG=C LC_TIME="$locale" \
    "${ON_HOST[@]}" faketime -f "$frozen" "$exe" &
  local pid=$!
  await_window "$pid" "Цифровые часы"
  wait_for 10 window_shows "$work/$locale.png" ||
    fail "$locale: the window differs from the headless picture of $frozen" \
      "($(pixels_differing "$work/shot.png" "$work/$locale.png") pixels)"
  close_by_alt_f4 "$pid"
}

headless_picture en_US.UTF-8
headless_picture ru_RU.UTF-8
same_picture "$work/en_US.UTF-8.png" "$work/ru_RU.UTF-8.png" &&
  fail "en_US and ru_RU show $frozen alike: LC_TIME is not followed"
for locale in ru_RU.UTF-8 en_US.UTF-8; do
  frozen_run "$locale"
done
echo "PASS"
