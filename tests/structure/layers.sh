#!/usr/bin/env bash
# The platform's layers are CMake targets, each seeing only its own folder and those of the
# layers below it, so that an include running up a layer does not compile. A quoted include
# with a path ("../system/Window.h") would step past that: quoted includes name files only.
#   layers.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
found=$(grep -rnE '^\s*#\s*include\s+"[^"]*/' platform shell arrowpair deskclock facetoggles \
  groupsheets kindgallery --include='*.h' --include='*.cpp')
if [ -n "$found" ]; then
  echo "FAIL: a quoted include names a path; name the file, and link the target that has it:"
  echo "$found"
  exit 1
fi
echo "PASS"
