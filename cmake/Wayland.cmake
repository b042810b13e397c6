# Wayland's client library and the protocols the Wayland host speaks, whose code wayland-scanner
# writes at build time. The code is compiled as C++, so that every preset (the fuzz preset's
# clang among them) builds it with the flags of the rest.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(WAYLAND_CURSOR REQUIRED IMPORTED_TARGET wayland-cursor)
pkg_check_modules(WAYLAND_PROTOCOLS REQUIRED wayland-protocols>=1.31)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(WAYLAND_CORE_DIR wayland-scanner pkgdatadir)
# The core protocol, whose header libwayland-client installs (wayland-client-protocol.h).
set(WAYLAND_CORE_XML ${WAYLAND_CORE_DIR}/wayland.xml)

# classic_wayland_protocols(TARGET xml...): a static library TARGET of the protocols' client code,
# whose headers (NAME-client-protocol.h, NAME being the file's name without .xml) it exports.
# A relative path is taken under wayland-protocols' folder; ${WAYLAND_CORE_XML} among them gives
# the core interfaces too, which libwayland-client otherwise provides. The target links no
# library: who uses it links libwayland-client or loads it. protocol-interfaces.h lists every
# interface compiled in.
function(classic_wayland_protocols target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${out})
  set(sources)
  set(includes)
  set(interfaces)
  foreach(xml IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${xml})
      set(xml ${WAYLAND_PROTOCOLS_DIR}/${xml})
    endif()
    get_filename_component(name ${xml} NAME_WE)
    if(xml STREQUAL WAYLAND_CORE_XML)
      set(header wayland-client-protocol.h)
    else()
      set(header ${name}-client-protocol.h)
      add_custom_command(OUTPUT ${out}/${header}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${out}/${header}
        DEPENDS ${xml} VERBATIM)
      list(APPEND sources ${out}/${header})
      set_source_files_properties(${out}/${name}-protocol.cpp PROPERTIES
        OBJECT_DEPENDS ${out}/${header})
    endif()
    add_custom_command(OUTPUT ${out}/${name}-protocol.cpp
      COMMAND ${WAYLAND_SCANNER} public-code ${xml} ${out}/${name}-protocol.cpp
      DEPENDS ${xml} VERBATIM)
    # In C++ a const object at namespace scope has internal linkage unless declared extern
    # before: the code declares only the interfaces its messages name, so the header, which
    # declares them all, comes first (else xdg_wm_base_interface, which no message names, is
    # not exported).
    set_property(SOURCE ${out}/${name}-protocol.cpp APPEND PROPERTY COMPILE_OPTIONS
      "-include;${header}")
    list(APPEND sources ${out}/${name}-protocol.cpp)
    string(APPEND includes "#include \"${header}\"\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${xml})
    file(STRINGS ${xml} lines REGEX "<interface name=\"[A-Za-z0-9_]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE ".*<interface name=\"([A-Za-z0-9_]+)\".*" "\\1" interface "${line}")
      list(APPEND interfaces "&${interface}_interface")
    endforeach()
  endforeach()
  list(JOIN interfaces ",\n    " interface_list)
  file(CONFIGURE OUTPUT ${out}/protocol-interfaces.h CONTENT "#pragma once
// Written by classic_wayland_protocols: every interface of the protocols of ${target}.
#include <cstddef>

struct wl_interface;

extern const wl_interface* const kProtocolInterfaces[];
extern const std::size_t kProtocolInterfaceCount;
")
  file(CONFIGURE OUTPUT ${out}/protocol-interfaces.cpp CONTENT "#include \"protocol-interfaces.h\"

${includes}
const wl_interface* const kProtocolInterfaces[] = {
    ${interface_list}};
const std::size_t kProtocolInterfaceCount = sizeof kProtocolInterfaces / sizeof *kProtocolInterfaces;
")
  list(APPEND sources ${out}/protocol-interfaces.cpp)
  add_library(${target} STATIC ${sources})
  # The generated code marks objects declared before as exported, which g++ notes in C++.
  target_compile_options(${target} PRIVATE -Wno-attributes)
  target_include_directories(${target} SYSTEM PUBLIC ${out} ${WAYLAND_CLIENT_INCLUDE_DIRS})
endfunction()
