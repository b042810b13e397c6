#!/usr/bin/env bash
# Each program started under address-space limits from too small to load it up to enough to run,
# on the headless host: memory then runs out at every step of start-up in turn (loading the
# libraries, fonts, the form, the window's pixels, the picture). Every run ends with exit code 0
# (it ran and wrote its picture) or 1 with a message; never a signal, never a hang. Below the
# limit at which the dynamic loader can map the program, the loader itself ends it (127, with its
# own message), before any of the program's code runs.
#   outofmemory.sh SANITIZE FROM_KIB TO_KIB STEP_KIB PROGRAM...
# SANITIZE is ON in a sanitizer build, whose shadow memory needs terabytes of address space.
set -uo pipefail
sanitize=$1 from=$2 to=$3 step=$4
shift 4
. "$(dirname "$0")/lib.sh"
[ "$sanitize" = ON ] && { echo "SKIP: the sanitizers cannot run under an address-space limit"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# As root a program short of memory could leave fontconfig's system cache incomplete (it writes
# what it managed to read there), which every program on the machine would then read: run as
# nobody, who cannot write it.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: root without setpriv"; exit 77; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

failures=0
for exe in "$@"; do
  name=$(basename "$exe")
  # The faces and glyphs the program keeps, as after an ordinary first run; each limited run
  # starts from a copy, so that no run sees what another left.
  mkdir -p "$work/warm"
  chmod 777 "$work/warm"
  "${as_user[@]}" env CLASSIC_HOST=headless XDG_CACHE_HOME="$work/warm" HOME="$work/warm" \
    CLASSIC_PNG="$work/warm/$name.png" "$exe" >/dev/null 2>&1 || fail "$name does not run at all"
  loaded=0 failed=0 ran=0
  for ((limit = from; limit <= to; limit += step)); do
    rm -rf "$work/run"
    cp -a "$work/warm" "$work/run"
    code=0
    (
      ulimit -v "$limit"
      exec "${as_user[@]}" env CLASSIC_HOST=headless XDG_CACHE_HOME="$work/run" HOME="$work/run" \
        CLASSIC_PNG="$work/run/$name.png" timeout -s KILL 20 "$exe"
    ) >/dev/null 2>"$work/err" || code=$?
    case "$code" in
      0) ran=$((ran + 1)) ;;
      1)
        if [ -s "$work/err" ]; then
          failed=$((failed + 1))
        else
          echo "FAIL: $name under ${limit} KiB: exit code 1 and no message" >&2
          failures=$((failures + 1))
        fi
        ;;
      127)
        grep -q "error while loading shared libraries" "$work/err" || {
          echo "FAIL: $name under ${limit} KiB: exit code 127: $(head -c 300 "$work/err")" >&2
          failures=$((failures + 1))
        }
        continue
        ;;
      137) echo "FAIL: $name under ${limit} KiB: still running after 20 s" >&2
        failures=$((failures + 1)) ;;
      *)
        echo "FAIL: $name under ${limit} KiB: exit code $code: $(head -c 300 "$work/err" | tr '\n' '|')" >&2
        failures=$((failures + 1))
        ;;
    esac
    loaded=$((loaded + 1))
  done
  echo "$name: $loaded limits past the loader, $failed ended with a message, $ran ran"
  # The sweep must have reached both sides: start-up failing for want of memory, and running.
  [ "$failed" -gt 0 ] || { echo "FAIL: $name never ran out of memory between $from and $to KiB" >&2; failures=$((failures + 1)); }
  [ "$ran" -gt 0 ] || { echo "FAIL: $name never ran between $from and $to KiB" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
