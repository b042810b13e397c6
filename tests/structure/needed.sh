#!/usr/bin/env bash
# The programs load each host's libraries only when they choose that host: none of them may name
# among its needed libraries libwayland-* or libffi (libwayland-client's dependency), which only
# the Wayland host loads, nor libxcb* or what libxcb brings (libXau, libXdmcp), which only the
# X11 host loads; else every start on another host pays for loading them. Nor libsystemd, which
# only the accessibility bridge loads, and only when a session bus is there.
#   needed.sh PROGRAM...
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: needed.sh PROGRAM..."; exit 1; }
declare -A hostLibraries=([Wayland host]='libwayland|libffi' [X11 host]='libxcb|libXau|libXdmcp'
  [accessibility bridge]='libsystemd')
status=0
for program in "$@"; do
  needed=$(readelf -d "$program") || { echo "FAIL: cannot read $program"; exit 1; }
  needed=$(grep NEEDED <<<"$needed")
  [ -n "$needed" ] || { echo "FAIL: $(basename "$program") names no needed library at all"; exit 1; }
  for host in "${!hostLibraries[@]}"; do
    found=$(grep -E "\[(${hostLibraries[$host]})" <<<"$needed")
    if [ -n "$found" ]; then
      echo "FAIL: $(basename "$program") needs what only the $host may load:"
      echo "$found"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "PASS"
exit $status
