# A program: its window's unit as an object library <folder>_unit (the tests link it too), with
# the form description compiled into data (cmake/FormData.cmake), the icon and the given pictures
# embedded, the executable around it, and what the desktop needs of it with the rules that
# install it (cmake/Desktop.cmake).
#
#   classic_program(<Name> [PICTURES <name>.bmp=<table>.txt ...]
#                   [BITMAPS <NAME>=<table>.txt ...] [STRINGS <table>.txt])
#
# Each picture is drawn from its pixel table at build time and embedded under its .bmp name, as
# the form description names it; each bitmap likewise under NAME, as the class library loads it
# by name (several names may share one table, and then one copy). STRINGS is the program's string
# table (platform/system/StringTable.h). The
# program's folder holds Unit1.cpp, Unit1.form, main.cpp, about.txt and manual.roff; its icon is
# drawn from mainicon-16.txt, mainicon.txt (32 x 32) and mainicon-48.txt there, or from the shared
# ones in shell/ when the folder has none.
include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FormData.cmake)

function(classic_program name)
  cmake_parse_arguments(ARG "" "STRINGS" "PICTURES;BITMAPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(unit ${folder}_unit)
  set(icon_dir ${PROJECT_SOURCE_DIR}/shell)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/mainicon.txt)
    set(icon_dir ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  classic_pixtable(icon ${icon_dir}/mainicon-16.txt ${icon_dir}/mainicon.txt
                   ${icon_dir}/mainicon-48.txt mainicon.ico)
  set(resources MAINICON=${icon})
  foreach(picture IN LISTS ARG_PICTURES)
    string(FIND "${picture}" "=" eq)
    string(SUBSTRING "${picture}" 0 ${eq} bmp)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${picture}" ${start} -1 table)
    classic_pixtable(drawn ${table} ${bmp})
    list(APPEND resources ${bmp}=${drawn})
  endforeach()
  set(drawn_tables)
  foreach(bitmap IN LISTS ARG_BITMAPS)
    string(FIND "${bitmap}" "=" eq)
    string(SUBSTRING "${bitmap}" 0 ${eq} resource)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${bitmap}" ${start} -1 table)
    get_filename_component(stem ${table} NAME_WE)
    if(NOT stem IN_LIST drawn_tables)
      classic_pixtable(drawn_${stem} ${table} ${stem}.bmp)
      list(APPEND drawn_tables ${stem})
    endif()
    list(APPEND resources ${resource}=${drawn_${stem}})
  endforeach()
  if(ARG_STRINGS)
    list(APPEND resources STRINGTABLE=${ARG_STRINGS})
  endif()

  add_library(${unit} OBJECT Unit1.cpp)
  target_include_directories(${unit} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${unit} PUBLIC shell)
  classic_embed_resources(${unit} ${resources})
  classic_compile_form(${unit} Unit1.form TFORM1)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${unit})
  classic_link_lean(${name})
  classic_desktop_files(${name} ${icon})
endfunction()
