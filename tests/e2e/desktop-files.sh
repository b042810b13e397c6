#!/usr/bin/env bash
# The launchers, software-centre descriptions and manual pages the build made pass the checks
# the desktop's and Debian's tools apply: desktop-file-validate, appstreamcli (offline) and the
# warnings man gives while formatting a page, as lintian asks for them.
# Arguments: the .desktop, .metainfo.xml and .1 files.
set -uo pipefail
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ $# -gt 0 ] || { echo "FAIL: no files given"; exit 1; }

failed=0
for file in "$@"; do
  case "$file" in
    *.desktop) out=$(desktop-file-validate "$file" 2>&1) ;;
    *.metainfo.xml) out=$(appstreamcli validate --no-net --no-color "$file" 2>&1) ;;
    *.1) out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ;;
    *) echo "FAIL: $file: not a launcher, metainfo file or manual page"; failed=1; continue ;;
  esac
  code=$?
  # desktop-file-validate prints hints and errors and ends with 0 for hints only; man's
  # warnings do not change its exit code.
  if [ "$code" -ne 0 ] || { [ "${file##*.}" != xml ] && [ -n "$out" ]; }; then
    echo "FAIL: $file:"
    echo "$out"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "PASS"
