# Wayland's client library and the protocols the Wayland host speaks, whose code wayland-scanner
# writes at build time. The code is compiled as C++, so that every preset (the fuzz preset's
# clang among them) builds it with the flags of the rest.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(WAYLAND_CURSOR REQUIRED IMPORTED_TARGET wayland-cursor)
pkg_check_modules(WAYLAND_PROTOCOLS REQUIRED wayland-protocols>=1.31)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)

# classic_wayland_protocols(TARGET xml...): a static library TARGET of the protocols' client code,
# whose headers (NAME-client-protocol.h, NAME being the file's name without .xml) it exports.
# A relative path is taken under wayland-protocols' folder.
function(classic_wayland_protocols target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${out})
  set(sources)
  foreach(xml IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${xml})
      set(xml ${WAYLAND_PROTOCOLS_DIR}/${xml})
    endif()
    get_filename_component(name ${xml} NAME_WE)
    add_custom_command(OUTPUT ${out}/${name}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${out}/${name}-client-protocol.h
      DEPENDS ${xml} VERBATIM)
    add_custom_command(OUTPUT ${out}/${name}-protocol.cpp
      COMMAND ${WAYLAND_SCANNER} public-code ${xml} ${out}/${name}-protocol.cpp
      DEPENDS ${xml} VERBATIM)
    # In C++ a const object that nothing declared extern before is the file's own: the header's
    # declarations give every interface the C linkage the clients' code looks for.
    set_source_files_properties(${out}/${name}-protocol.cpp PROPERTIES
      COMPILE_OPTIONS "-include;${out}/${name}-client-protocol.h"
      OBJECT_DEPENDS ${out}/${name}-client-protocol.h)
    list(APPEND sources ${out}/${name}-protocol.cpp ${out}/${name}-client-protocol.h)
  endforeach()
  add_library(${target} STATIC ${sources})
  # The generated code marks objects declared before as exported, which g++ notes in C++.
  target_compile_options(${target} PRIVATE -Wno-attributes)
  target_include_directories(${target} SYSTEM PUBLIC ${out})
  target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
