#!/usr/bin/env bash
# The launchers, software-centre descriptions and manual pages the build made pass the checks
# the desktop's and Debian's tools apply: desktop-file-validate, appstreamcli (offline) and the
# warnings man gives while formatting a page, as lintian asks for them. The descriptions name the
# project's licence and its developer, and the icon's large sizes, which software centres want,
# are its 32 x 32 picture with each pixel drawn as a square block.
# Arguments: the .desktop, .metainfo.xml, .1 and icon .png files (icons/<size>x<size>/<id>.png).
set -uo pipefail
for tool in desktop-file-validate appstreamcli man xmllint convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ $# -gt 0 ] || { echo "FAIL: no files given"; exit 1; }

# xpath FILE EXPRESSION: the expression's string value in the file.
xpath() { xmllint --xpath "string($2)" "$1" 2>/dev/null; }

# metainfo FILE: appstreamcli's verdict, then the licence and the developer software centres
# show. AppStream 1.0 reads the developer with an id, older readers only developer_name.
metainfo() {
  appstreamcli validate --no-net --no-color "$1" 2>&1 || return
  local licence developer
  licence=$(xpath "$1" /component/project_license)
  developer=$(xpath "$1" /component/developer/name)
  [ "$licence" = MIT ] || { echo "project_license is \"$licence\", not MIT"; return 1; }
  if [ -z "$(xpath "$1" /component/developer/@id)" ] || [ -z "$developer" ] ||
    [ "$(xpath "$1" /component/developer_name)" != "$developer" ]; then
    echo "no developer with an id and a name, or developer_name differs"
    return 1
  fi
}

failed=0
icons=()
for file in "$@"; do
  case "$file" in
    *.desktop) out=$(desktop-file-validate "$file" 2>&1) ;;
    *.metainfo.xml) out=$(metainfo "$file") ;;
    *.png) icons+=("$file"); continue ;;
    *.1) out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ;;
    *) echo "FAIL: $file: not a launcher, metainfo file, manual page or icon"; failed=1; continue ;;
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

# Each 32 x 32 icon has its 64 and 128 pixel sizes beside it, pixel for pixel its blocks of 2 x 2
# and 4 x 4 (ImageMagick's -sample repeats pixels, never blends them).
small=0
for file in "${icons[@]}"; do
  [[ "$file" == */icons/32x32/* ]] || continue
  small=$((small + 1))
  for size in 64 128; do
    large="${file/\/icons\/32x32\//\/icons\/${size}x${size}\/}"
    if [ ! -f "$large" ]; then
      echo "FAIL: $file has no ${size} x ${size} icon beside it ($large)"
      failed=1
    elif ! cmp -s <(convert "$file" -sample "${size}x${size}" rgba:-) <(convert "$large" rgba:-); then
      echo "FAIL: $large is not $file scaled to ${size} x ${size} pixel for pixel"
      failed=1
    fi
  done
done
[ "$small" -gt 0 ] || { echo "FAIL: no 32 x 32 icons given"; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "PASS"
