# Form descriptions turned into C++ constant data at build time (shell/FormData.h) by the
# formdata tool, so that a program reads its window without parsing text. A description the
# parser refuses fails the build with the parser's message, file, line and column.
#
#   classic_compile_form(<target> <description.form> <NAME>)
#
# adds to <target> a generated source that registers the description under NAME, where
# shell::ReadFormFromResource finds it (the form's class: TFORM1).
include_guard(GLOBAL)

function(classic_compile_form target form name)
  if(NOT IS_ABSOLUTE "${form}")
    set(form ${CMAKE_CURRENT_SOURCE_DIR}/${form})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_form.cpp)
  get_filename_component(file ${form} NAME)
  add_custom_command(
    OUTPUT ${out}
    COMMAND formdata ${form} ${out} ${name}
    DEPENDS formdata ${form}
    COMMENT "Compiling the form description ${file} of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
