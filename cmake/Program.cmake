# A program: its window's unit as an object library <folder>_unit (the tests link it too), with
# the form description, the icon and the given pictures embedded, and the executable around it.
#
#   classic_program(<Name> [PICTURES <name>.bmp=<table>.txt ...])
#
# Each picture is drawn from its pixel table at build time and embedded under its .bmp name.
function(classic_program name)
  cmake_parse_arguments(ARG "" "" "PICTURES" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(unit ${folder}_unit)
  classic_pixtable(icon ${PROJECT_SOURCE_DIR}/shell/mainicon.txt mainicon.ico)
  set(resources TFORM1=Unit1.form MAINICON=${icon})
  foreach(picture IN LISTS ARG_PICTURES)
    string(FIND "${picture}" "=" eq)
    string(SUBSTRING "${picture}" 0 ${eq} bmp)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${picture}" ${start} -1 table)
    classic_pixtable(drawn ${table} ${bmp})
    list(APPEND resources ${bmp}=${drawn})
  endforeach()

  add_library(${unit} OBJECT Unit1.cpp)
  target_include_directories(${unit} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${unit} PUBLIC shell)
  classic_embed_resources(${unit} ${resources})

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${unit})
  classic_link_lean(${name})
endfunction()
