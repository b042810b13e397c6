#!/usr/bin/env bash
# The settings read from the environment, on the headless host: a value that cannot be used is
# named in one line on standard error. A display setting that cannot be read is ignored and the
# program runs (exit code 0); a bad run time, or a picture that cannot be written, ends it with
# exit code 1.
set -uo pipefail
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# check CODE MESSAGE SETTING: runs the program with SETTING; expects exit code CODE and exactly one
# line of standard error holding MESSAGE (none at all when MESSAGE is empty).
check() {
  local code err lines
  err=$(env CLASSIC_HOST=headless CLASSIC_PNG="$work/window.png" "$3" timeout 30 "$exe" 2>&1 >/dev/null)
  code=$?
  lines=$(grep -c . <<<"$err")
  if [ "$code" -ne "$1" ]; then
    echo "FAIL: $3: exit code $code, not $1: $err"
    failed=1
  elif [ -z "$2" ] && [ "$lines" -ne 0 ]; then
    echo "FAIL: $3: unexpected message: $err"
    failed=1
  elif [ -n "$2" ] && { [ "$lines" -ne 1 ] || ! grep -qF -- "$2" <<<"$err"; }; then
    echo "FAIL: $3: message is not one line with '$2': $err"
    failed=1
  fi
}

check 0 '' 'CLASSIC_DPI=120'
check 0 'CLASSIC_DPI "abc" is no number of dots per inch from 24 to 960' 'CLASSIC_DPI=abc'
check 0 'CLASSIC_DPI "961"' 'CLASSIC_DPI=961'
check 0 'CLASSIC_DPI "23"' 'CLASSIC_DPI=23'
check 0 'CLASSIC_DPI "99999999999999999999"' 'CLASSIC_DPI=99999999999999999999'
check 0 '' 'CLASSIC_SHOW=normal'
check 0 'CLASSIC_SHOW "huge" is none of normal, maximized, minimized, minnoactive' 'CLASSIC_SHOW=huge'
check 0 '' 'CLASSIC_RUN_MS=1000'
check 0 '' 'CLASSIC_RUN_MS=86400000'
check 1 'bad run time "abc" in CLASSIC_RUN_MS (write it as milliseconds from 0 to 86400000)' \
  'CLASSIC_RUN_MS=abc'
check 1 'bad run time "" in CLASSIC_RUN_MS' 'CLASSIC_RUN_MS='
check 1 'bad run time "-5" in CLASSIC_RUN_MS' 'CLASSIC_RUN_MS=-5'
check 1 'bad run time "86400001" in CLASSIC_RUN_MS' 'CLASSIC_RUN_MS=86400001'
check 1 'bad run time "99999999999999999999" in CLASSIC_RUN_MS' 'CLASSIC_RUN_MS=99999999999999999999'
check 1 'Cannot write /nonexistent/x.png: No such file or directory' 'CLASSIC_PNG=/nonexistent/x.png'
check 1 "Cannot write $work: Is a directory" "CLASSIC_PNG=$work"

[ "$failed" -eq 0 ] || exit 1
echo "PASS"
