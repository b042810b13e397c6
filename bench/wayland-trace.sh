# Reading a Wayland client's own WAYLAND_DEBUG=1 trace (its standard error): where its toplevel's
# geometry lies in its surface, where the pointer is in it, and the sizes it committed. Sourced by
# bench/wayland-resize.

# toplevel_ids TRACE: the ids of the first xdg_surface and of its wl_surface, as
# "xdg_surface@N wl_surface@M".
toplevel_ids() {
  sed -n 's/.*-> xdg_wm_base@[0-9]*\.get_xdg_surface(new id \(xdg_surface@[0-9]*\), \(wl_surface@[0-9]*\)).*/\1 \2/p' \
    "$1" | head -n 1
}

# trace_awk TRACE PROGRAM [AWK-OPTIONS...]: runs the awk program over the trace with `xdg` and
# `surface` set to the toplevel's ids.
trace_awk() {
  local trace=$1 program=$2 ids
  shift 2
  ids=$(toplevel_ids "$trace")
  awk -v xdg="${ids% *}" -v surface="${ids#* }" "$@" "$program" "$trace"
}

# window_geometry TRACE: the toplevel's geometry in its surface as "X Y WIDTH HEIGHT", and the
# size of the buffer last attached to it, "BUFFER_WIDTH BUFFER_HEIGHT": the geometry is the
# whole buffer when the client sets none.
window_geometry() {
  trace_awk "$1" '
    /-> wl_shm_pool@[0-9]+\.create_buffer\(/ {
      line = $0; sub(/.*new id /, "", line); split(line, f, /, */)
      size[f[1]] = f[3] " " f[4]
    }
    index($0, "-> " surface ".attach(") {
      line = $0; sub(/.*attach\(/, "", line); sub(/,.*/, "", line)
      if (line in size) buffer = size[line]
    }
    index($0, "-> " xdg ".set_window_geometry(") {
      line = $0; sub(/.*set_window_geometry\(/, "", line); sub(/\).*/, "", line)
      gsub(/, */, " ", line); geometry = line
    }
    END {
      if (buffer == "") exit 1
      if (geometry == "") { split(buffer, b, " "); geometry = "0 0 " b[1] " " b[2] }
      print geometry, buffer
    }'
}

# pointer_point TRACE FROM: where the pointer is in the toplevel's surface after line FROM of the
# trace, as "X Y" in whole pixels; nothing until the pointer entered it.
pointer_point() {
  trace_awk "$1" '
    NR <= from { next }
    /wl_pointer@[0-9]+\.enter\(/ { inside = index($0, ", " surface ", ") > 0 }
    /wl_pointer@[0-9]+\.(enter|motion)\(/ && inside {
      line = $0; sub(/\).*/, "", line); n = split(line, f, /, */)
      point = int(f[n - 1]) " " int(f[n])
    }
    /wl_pointer@[0-9]+\.leave\(/ { inside = 0 }
    END { if (point == "") exit 1; print point }' -v from="$2"
}

# committed_sizes TRACE: the window sizes (geometry, else buffer) of the toplevel's commits that
# bring a buffer, one "WIDTHxHEIGHT" a commit.
committed_sizes() {
  trace_awk "$1" '
    /-> wl_shm_pool@[0-9]+\.create_buffer\(/ {
      line = $0; sub(/.*new id /, "", line); split(line, f, /, */)
      size[f[1]] = f[3] "x" f[4]
    }
    index($0, "-> " surface ".attach(") {
      line = $0; sub(/.*attach\(/, "", line); sub(/,.*/, "", line)
      attached = (line in size) ? size[line] : ""
    }
    index($0, "-> " xdg ".set_window_geometry(") {
      line = $0; sub(/.*set_window_geometry\(/, "", line); sub(/\).*/, "", line)
      split(line, g, /, */); geometry = g[3] "x" g[4]
    }
    index($0, "-> " surface ".commit(") && attached != "" {
      print (geometry != "" ? geometry : attached); attached = ""
    }'
}
