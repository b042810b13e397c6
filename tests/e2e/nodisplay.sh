#!/usr/bin/env bash
# A program started where there is no display says so and ends with exit code 1.
set -uo pipefail
exe="$1"
err=$(env -u CLASSIC_HOST DISPLAY=":9999" "$exe" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code"; exit 1; }
case "$err" in
  *'cannot open display ":9999"'*) ;;
  *) echo "FAIL: message: $err"; exit 1 ;;
esac
err=$(env -u CLASSIC_HOST -u DISPLAY "$exe" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code without DISPLAY"; exit 1; }
echo "PASS"
