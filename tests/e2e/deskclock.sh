#!/usr/bin/env bash
# DeskClock on a real X server, once with a 24-hour and once with a 12-hour locale: the caption,
# digits that change every second, and exit code 0 when closed. Then, under a frozen clock, the
# window in each locale must be the headless host's picture of the same time and locale, and the
# two pictures must differ: the time format follows LC_TIME (LANG is C there, so nothing else
# can give it).
set -euo pipefail
exe="$1"
. "$(dirname "$0")/lib.sh"
require_x_tools
command -v faketime >/dev/null || { echo "SKIP: no faketime (tools/setup installs it)"; exit 77; }
for locale in ru_RU.UTF-8 en_US.UTF-8; do
  locale -a | grep -qi "^${locale%%.*}\.utf-\?8$" || { echo "SKIP: locale $locale is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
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
  run_with "$locale"
done

# 21:05:07 reads differently on the 12-hour and the 24-hour clock.
frozen="2026-03-02 21:05:07"

# same_picture A B: whether two pictures have the same pixels.
same_picture() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
# window_shows WINDOW PNG: whether the window's picture is PNG now.
window_shows() { import -window "$1" "$work/shot.png" 2>/dev/null && same_picture "$work/shot.png" "$2"; }

headless_picture() {
  CLASSIC_HOST=headless CLASSIC_LOCAL_TIME="$frozen" CLASSIC_PNG="$work/$1.png" \
    LC_ALL= LANG=C LC_TIME="$1" "$exe" >/dev/null || fail "$1: the headless run failed"
}

frozen_run() {
  local locale=$1
  # The wall clock stands still and the timer's monotonic clock runs, so every tick shows the
  # same text. libfaketime is preloaded, which the address sanitizer must be told to allow.
  TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    LC_ALL= LANG=C LC_TIME="$locale" faketime -f "$frozen" "$exe" &
  local pid=$!
  local wid
  wid=$(window_named "Цифровые часы")
  wait_for 10 window_shows "$wid" "$work/$locale.png" ||
    fail "$locale: the window differs from the headless picture of $frozen" \
      "($(compare -metric AE "$work/shot.png" "$work/$locale.png" null: 2>&1) pixels)"
  close_with_alt_f4 "$wid" "$pid"
}

headless_picture en_US.UTF-8
headless_picture ru_RU.UTF-8
same_picture "$work/en_US.UTF-8.png" "$work/ru_RU.UTF-8.png" &&
  fail "en_US and ru_RU show $frozen alike: LC_TIME is not followed"
for locale in ru_RU.UTF-8 en_US.UTF-8; do
  frozen_run "$locale"
done
echo "PASS"
