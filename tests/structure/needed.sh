#!/usr/bin/env bash
# The programs load the Wayland libraries only when they choose the Wayland host: none of them
# may name libwayland-* or libffi (libwayland-client's dependency) among its needed libraries,
# or every start on X11 or headless pays for loading them.
#   needed.sh PROGRAM...
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: needed.sh PROGRAM..."; exit 1; }
status=0
for program in "$@"; do
  needed=$(readelf -d "$program") || { echo "FAIL: cannot read $program"; exit 1; }
  found=$(grep NEEDED <<<"$needed" | grep -E 'libwayland|libffi')
  if [ -n "$found" ]; then
    echo "FAIL: $(basename "$program") needs what only the Wayland host may load:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "PASS"
exit $status
