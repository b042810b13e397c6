# Pictures drawn as text tables (see tools/PixTableFormat.h), turned into .bmp or .ico files at
# build time by the pixtable tool.
#
#   classic_pixtable(<out-var> <table.txt> <out.bmp>)
#   classic_pixtable(<out-var> <table.txt>... <out.ico>)   one image per table
#
# A relative table is taken from the current source folder, a relative output goes to the current
# build folder. <out-var> receives the output's full path, ready for classic_embed_resources in
# the same folder:
#
#   classic_pixtable(upHand up-hand.txt up-hand.bmp)
#   classic_embed_resources(arrowpair UPHAND=${upHand})
include_guard(GLOBAL)

function(classic_pixtable out_var)
  set(tables ${ARGN})
  list(POP_BACK tables out)
  if(NOT tables)
    message(FATAL_ERROR "classic_pixtable: no table for ${out}")
  endif()
  list(TRANSFORM tables PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(NOT IS_ABSOLUTE "${out}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${out})
  endif()
  get_filename_component(name ${out} NAME)
  add_custom_command(
    OUTPUT ${out}
    COMMAND pixtable ${tables} ${out}
    DEPENDS pixtable ${tables}
    COMMENT "Drawing ${name} from its pixel table"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
