#!/usr/bin/env bash
# `cmake --install` into a fresh prefix installs each program with its launcher, metainfo, icons
# and manual page and nothing else; each installed program runs from there (headless, and under
# Xvfb with the window class its launcher names, its window icon in the .ico's three sizes, and
# the launcher's start-up id on its window). With --wayland, each installed program on weston
# gives the compositor its launcher's name as its application id, by which a Wayland desktop
# finds the launcher (weston 10 takes no start-up token, nor a window icon).
# Arguments: [--wayland] cmake, the build folder (which holds programs.tsv).
set -uo pipefail
here=$(dirname "$0")
HOST=x11
[ "${1:-}" = --wayland ] && { HOST=wayland; shift; }
source "$here/lib.sh"
[ "$HOST" = wayland ] && require_host
cmake_exe="$1"
build="$2"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
prefix="$work/prefix"

"$cmake_exe" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
[ -s "$build/programs.tsv" ] || fail "no programs listed in $build/programs.tsv"

if [ "$HOST" = wayland ]; then
  start_display
  while IFS=$'\t' read -r name id _ _; do
    WAYLAND_DEBUG=client "${ON_HOST[@]}" "$prefix/bin/$name" 2>"$work/$name.log" &
    pid=$!
    await_window "$pid" "$name"
    [ -f "$prefix/share/applications/$id.desktop" ] || fail "no launcher $id.desktop for $name"
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")\$" "$work/$name.log" ||
      fail "$name's application id: $(grep -o 'set_app_id(.*' "$work/$name.log")"
    close_by_alt_f4 "$pid"
  done <"$build/programs.tsv"
  echo "PASS"
  exit 0
fi

# png_size FILE: WIDTHxHEIGHT and the colour type from the PNG header, or nothing.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return
  od -An -tu1 -j 16 -N 10 "$1" |
    awk '{ printf "%dx%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8, $10 }'
}

expected=(share/doc/classicdesk/changelog.gz share/doc/classicdesk/copyright)
while IFS=$'\t' read -r name id title client; do
  expected+=("bin/$name" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/man/man1/$name.1.gz")
  for size in 16 32 48 64 128; do
    icon="share/icons/hicolor/${size}x${size}/apps/$id.png"
    expected+=("$icon")
    [ "$(png_size "$prefix/$icon")" = "${size}x${size} 6" ] ||
      fail "$icon is no ${size} x ${size} PNG with alpha"
  done
  launcher="$prefix/share/applications/$id.desktop"
  grep -qx "Exec=$name" "$launcher" || fail "$launcher does not start $name"
  grep -qx "StartupWMClass=$title" "$launcher" || fail "$launcher does not name the class $title"
  grep -qx "Icon=$id" "$launcher" || fail "$launcher does not name the icon $id"

  CLASSIC_HOST=headless CLASSIC_PNG="$work/$name.png" "$prefix/bin/$name" >/dev/null ||
    fail "the installed $name did not run headless"
  [ "$(png_size "$work/$name.png")" = "$client 2" ] ||
    fail "the installed $name's picture is not of its $client client area"
done <"$build/programs.tsv"

installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ: $(diff <(echo "$wanted") <(echo "$installed"))"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
  echo "PASS (without the X checks: no Xvfb, xdotool or xprop)"
  exit 0
fi
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
has_icon_sizes() { [ "$(icon_sizes "$1")" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) " ]; }
start_xvfb || exit 1
while IFS=$'\t' read -r name id title client; do
  env -u CLASSIC_HOST DESKTOP_STARTUP_ID="install-test_TIME42" "$prefix/bin/$name" &
  pid=$!
  wait_for 10 xdotool search --classname "^$name\$" || fail "no window of class $name appeared"
  wid=$(xdotool search --classname "^$name\$" | head -n 1)
  class=$(xprop -id "$wid" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$name\", \"$title\"" ] || fail "$name: $class"
  # The icon comes once the first frame is out.
  wait_for 10 has_icon_sizes "$wid" || fail "$name's icons: $(icon_sizes "$wid")"
  startup=$(xprop -id "$wid" _NET_STARTUP_ID)
  [ "$startup" = '_NET_STARTUP_ID(UTF8_STRING) = "install-test_TIME42"' ] || fail "$name: $startup"
  wait_for 10 xdotool search --onlyvisible --classname "^$name\$" || fail "$name was not shown"
  close_with_alt_f4 "$wid" "$pid"
done <"$build/programs.tsv"
echo "PASS"
