# Shared steps of the accessibility tests: a session bus of their own with at-spi2-core's bus
# launcher, the setting, and the reader of the tree (tools/atspi-tree.py).

# require_atspi: skips the test (exit 77) unless the session bus, at-spi2-core and python3's Atspi
# bindings are installed; sets ATSPI_PYTHON to a python3 that has them.
require_atspi() {
  local t
  for t in dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher; do
    command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
  done
  ATSPI_PYTHON=
  for t in python3 /usr/bin/python3; do
    if "$t" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
      ATSPI_PYTHON=$t
      break
    fi
  done
  [ -n "$ATSPI_PYTHON" ] || { echo "SKIP: no python3 with gi's Atspi (python3-gi, gir1.2-atspi-2.0)"; exit 77; }
}

# in_session_bus "$0" "$@": runs the test again inside a session bus of its own, once.
in_session_bus() {
  if [ -z "${ATSPI_TEST_SESSION:-}" ]; then
    exec env ATSPI_TEST_SESSION=1 dbus-run-session -- bash "$@"
  fi
}

# start_atspi_bus: the accessibility bus, once the launcher answers org.a11y.Bus.GetAddress.
# A call before the launcher owns its name would have the session bus start another one, without
# this display (the one that publishes AT_SPI_BUS on the root window): the name is waited for.
start_atspi_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
  ATSPI_LAUNCHER_PID=$!
  gdbus wait --session --timeout 10 org.a11y.Bus >/dev/null 2>&1 ||
    fail "the accessibility bus launcher did not take its name"
  wait_for 10 gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress ||
    fail "the accessibility bus launcher did not answer"
}

stop_atspi_bus() {
  [ -n "${ATSPI_LAUNCHER_PID:-}" ] && kill "$ATSPI_LAUNCHER_PID" 2>/dev/null
  return 0
}

# set_accessibility true|false: org.a11y.Status's IsEnabled, as a desktop's setting sets it.
set_accessibility() {
  gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.freedesktop.DBus.Properties.Set \
    org.a11y.Status IsEnabled "<$1>" >/dev/null
}

# atspi COMMAND ARGS...: the reader of the tree (tools/atspi-tree.py), its warnings dropped.
atspi() {
  "$ATSPI_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/tools/atspi-tree.py" "$@" 2> >(grep -v -e '^$' -e dbind-WARNING >&2)
}
