# What a program brings to the desktop besides its executable, and the rules that install it:
# its launcher (freedesktop .desktop entry), its software-centre description (AppStream
# metainfo), its icon in the icon theme's sizes and its manual page. They are made from two files
# of the program's folder and the templates in cmake/desktop/:
#
#   about.txt     "key = value" lines ("key[ru] = value" in Russian): comment and comment[ru] (one
#                 line: the launcher's comment, the software centre's summary, the manual's name
#                 line), categories (the launcher's, ";"-separated), keywords and keywords[ru]
#                 (optional), and description and description[ru], one line per paragraph.
#   manual.roff   the manual page's own sections (DESCRIPTION, KEYS); the shared ones (synopsis,
#                 environment, exit status) come from cmake/desktop/manual.1.in.
#
# The icon pictures are exported at build time from the program's .ico, the window's own icon.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Each program's identity on the desktop is <prefix>.<Name>: the launcher's and the metainfo's
# file names, the component id, the icon's name.
set(CLASSIC_APP_ID_PREFIX "org.classicdesk" CACHE STRING
  "Reverse-DNS prefix of the programs' desktop identities")
# The sizes the desktop's icon theme gets; the program's .ico holds exactly these.
set(CLASSIC_ICON_SIZES 16 32 48)
# Larger sizes, each the 32 x 32 picture with every pixel drawn as a square block: software
# centres take no component whose icon is smaller than 64 x 64 (appstreamcli compose).
set(CLASSIC_ICON_SCALED_SIZES 64 128)

# The application title as shell/AppTitle.cpp derives it from the executable's name (the class
# part of the window's WM_CLASS): cut at the first full stop, all but the first character in
# lower case. Program names are ASCII.
function(classic_app_title out_var name)
  string(FIND "${name}" "." dot)
  if(dot GREATER -1)
    string(SUBSTRING "${name}" 0 ${dot} name)
  endif()
  string(SUBSTRING "${name}" 0 1 first)
  string(SUBSTRING "${name}" 1 -1 rest)
  string(TOLOWER "${rest}" rest)
  set(${out_var} "${first}${rest}" PARENT_SCOPE)
endfunction()

function(classic_xml_escape out_var text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Reads about.txt into CLASSIC_COMMENT, CLASSIC_COMMENT_RU, CLASSIC_CATEGORIES, CLASSIC_KEYWORDS,
# CLASSIC_KEYWORDS_RU and CLASSIC_DESCRIPTION_XML (the paragraphs, each English one followed by
# its translation) in the caller's scope.
function(classic_read_about file)
  file(READ ${file} text)
  # Values hold semicolons (category lists), which CMake's lists would split at.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(known comment comment[ru] categories keywords keywords[ru] description description[ru])
  set(description "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*(#.*)?$")
      continue()
    endif()
    if(NOT line MATCHES "^([a-z]+(\\[ru\\])?) = (.+)$")
      message(FATAL_ERROR "${file}:${line_number}: not a \"key = value\" line")
    endif()
    set(key "${CMAKE_MATCH_1}")
    string(REPLACE "<semicolon>" ";" value "${CMAKE_MATCH_3}")
    if(NOT key IN_LIST known)
      message(FATAL_ERROR "${file}:${line_number}: unknown key \"${key}\"")
    endif()
    if(key MATCHES "^description")
      classic_xml_escape(paragraph "${value}")
      if(key STREQUAL "description")
        string(APPEND description "    <p>${paragraph}</p>\n")
      else()
        string(APPEND description "    <p xml:lang=\"ru\">${paragraph}</p>\n")
      endif()
      continue()
    endif()
    string(TOUPPER "${key}" var)
    string(REPLACE "[RU]" "_RU" var "${var}")
    if(DEFINED about_${var})
      message(FATAL_ERROR "${file}:${line_number}: \"${key}\" given twice")
    endif()
    set(about_${var} "${value}")
  endforeach()
  foreach(required COMMENT COMMENT_RU CATEGORIES)
    if(NOT DEFINED about_${required})
      string(TOLOWER "${required}" key)
      string(REPLACE "_ru" "[ru]" key "${key}")
      message(FATAL_ERROR "${file}: \"${key}\" is missing")
    endif()
  endforeach()
  if(description STREQUAL "")
    message(FATAL_ERROR "${file}: \"description\" is missing")
  endif()
  foreach(var COMMENT COMMENT_RU CATEGORIES KEYWORDS KEYWORDS_RU)
    set(CLASSIC_${var} "${about_${var}}" PARENT_SCOPE)
  endforeach()
  # The last newline would leave an empty line before the closing tag.
  string(REGEX REPLACE "\n$" "" description "${description}")
  set(CLASSIC_DESCRIPTION_XML "${description}" PARENT_SCOPE)
endfunction()

# Breaks `text` into lines of at most `width` characters, the first starting with `first`, the
# others with `next`; the lines end in newlines.
function(classic_wrap out_var text first next width)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "${first}")
  set(fresh TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(NOT fresh AND length GREATER width)
      string(APPEND result "${line}\n")
      set(line "${next}${word}")
    elseif(fresh)
      set(line "${line}${word}")
    else()
      set(line "${line} ${word}")
    endif()
    set(fresh FALSE)
  endforeach()
  string(APPEND result "${line}\n")
  string(REPLACE "<semicolon>" ";" result "${result}")
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

# classic_desktop_files(<Name> <icon.ico>): for the program of the current source folder.
function(classic_desktop_files name icon)
  set(about ${CMAKE_CURRENT_SOURCE_DIR}/about.txt)
  set(manual ${CMAKE_CURRENT_SOURCE_DIR}/manual.roff)
  foreach(needed ${about} ${manual})
    if(NOT EXISTS ${needed})
      message(FATAL_ERROR "${name}: ${needed} is missing (see cmake/Desktop.cmake)")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${about} ${manual})

  get_filename_component(CLASSIC_FOLDER ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(CLASSIC_NAME ${name})
  string(TOUPPER ${name} CLASSIC_NAME_UPPER)
  set(CLASSIC_APP_ID ${CLASSIC_APP_ID_PREFIX}.${name})
  classic_app_title(CLASSIC_TITLE ${name})
  classic_read_about(${about})
  classic_xml_escape(CLASSIC_COMMENT_XML "${CLASSIC_COMMENT}")
  classic_xml_escape(CLASSIC_COMMENT_RU_XML "${CLASSIC_COMMENT_RU}")
  # The manual's name line reads "ArrowPair - put ten country names ...".
  string(SUBSTRING "${CLASSIC_COMMENT}" 0 1 first)
  string(SUBSTRING "${CLASSIC_COMMENT}" 1 -1 rest)
  string(TOLOWER "${first}" first)
  set(CLASSIC_MAN_COMMENT "${first}${rest}")
  file(READ ${manual} CLASSIC_MANUAL)
  string(REGEX REPLACE "\n$" "" CLASSIC_MANUAL "${CLASSIC_MANUAL}")

  set(templates ${PROJECT_SOURCE_DIR}/cmake/desktop)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/desktop)
  set(launcher ${out}/${CLASSIC_APP_ID}.desktop)
  set(metainfo ${out}/${CLASSIC_APP_ID}.metainfo.xml)
  set(page ${out}/${name}.1)
  configure_file(${templates}/launcher.desktop.in ${launcher} @ONLY)
  configure_file(${templates}/metainfo.xml.in ${metainfo} @ONLY)
  configure_file(${templates}/manual.1.in ${page} @ONLY)
  # Compressed without a name or time stamp, so that the same page gives the same bytes.
  execute_process(COMMAND gzip -9nc INPUT_FILE ${page} OUTPUT_FILE ${page}.gz
                  RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "${name}: gzip could not compress ${page}")
  endif()

  set(pictures "")
  foreach(size IN LISTS CLASSIC_ICON_SIZES CLASSIC_ICON_SCALED_SIZES)
    set(png ${out}/icons/${size}x${size}/${CLASSIC_APP_ID}.png)
    set(from "")
    if(size IN_LIST CLASSIC_ICON_SCALED_SIZES)
      set(from 32)
    endif()
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}x${size}
      COMMAND iconpng ${icon} ${size} ${png} ${from}
      DEPENDS iconpng ${icon}
      COMMENT "Exporting the ${size} px icon of ${name}"
      VERBATIM)
    list(APPEND pictures ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(${name}_icons ALL DEPENDS ${pictures})

  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${launcher} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # For the checks of the launchers, metainfo and pages, and the list of installed programs.
  set_property(GLOBAL APPEND PROPERTY CLASSIC_DESKTOP_FILES ${launcher})
  set_property(GLOBAL APPEND PROPERTY CLASSIC_METAINFO_FILES ${metainfo})
  set_property(GLOBAL APPEND PROPERTY CLASSIC_MAN_PAGES ${page})
  set_property(GLOBAL APPEND PROPERTY CLASSIC_ICON_FILES ${pictures})
  set_property(GLOBAL APPEND PROPERTY CLASSIC_PROGRAM_NAMES ${name})
  # The package's description lists each program with its comment, in lines CPack keeps
  # verbatim (those that start with a space).
  classic_wrap(summary "${name}: ${CLASSIC_COMMENT}" " - " "   " 78)
  set_property(GLOBAL APPEND_STRING PROPERTY CLASSIC_PROGRAM_SUMMARIES "${summary}")
  # The window's client area as the form gives it, outer size less the designed frame (8 x 34).
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.form width REGEX "^  Width = [0-9]+$" LIMIT_COUNT 1)
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.form height REGEX "^  Height = [0-9]+$" LIMIT_COUNT 1)
  string(REGEX REPLACE "[^0-9]" "" width "${width}")
  string(REGEX REPLACE "[^0-9]" "" height "${height}")
  math(EXPR width "${width} - 8")
  math(EXPR height "${height} - 34")
  set_property(GLOBAL APPEND PROPERTY CLASSIC_PROGRAM_LINES
    "${name}\t${CLASSIC_APP_ID}\t${CLASSIC_TITLE}\t${width}x${height}")
endfunction()

# Writes <build>/programs.tsv, one line per program: name, desktop identity, window class, the
# window's client size. The package check reads it; call once, after every program.
function(classic_write_program_list)
  get_property(lines GLOBAL PROPERTY CLASSIC_PROGRAM_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${PROJECT_BINARY_DIR}/programs.tsv "${text}\n")
endfunction()
