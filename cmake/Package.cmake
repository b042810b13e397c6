# The Debian package, made by CPack from the install rules: every program with its launcher,
# icons, metainfo and manual page (cmake/Desktop.cmake), and the package's own copyright and
# changelog. `cpack --preset release` writes build/release/<name>_<version>_<arch>.deb.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(CLASSIC_PACKAGE_NAME classicdesk)
set(CLASSIC_PACKAGE_MAINTAINER
  "ClassicDesk maintainers <maintainers@users.noreply.c-seed-dbddf1b2.example>" CACHE STRING
  "The package's maintainer, as Name <address>")

# Debian wants the copyright and the changelog in the package's own documentation folder, the
# changelog compressed without a time stamp.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CLASSIC_PACKAGE_NAME})
execute_process(COMMAND date -R -u -d ${CLASSIC_RELEASE_DATE}
                OUTPUT_VARIABLE CLASSIC_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE dated)
if(NOT dated EQUAL 0)
  message(FATAL_ERROR "date could not read the release date ${CLASSIC_RELEASE_DATE}")
endif()
set(changelog ${PROJECT_BINARY_DIR}/package/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/changelog.in ${changelog} @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${changelog} OUTPUT_FILE ${changelog}.gz
                RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${changelog}")
endif()
# The copyright file in Debian's machine-readable format, with the holder and the licence's text
# of the tree's LICENSE: its lines indented by a space, an empty one written " .".
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(READ ${license_file} license)
if(NOT license MATCHES "(^|\n)(Copyright [(]c[)] ([^\n]+)\n)")
  message(FATAL_ERROR "${license_file}: no \"Copyright (c) <year> <holder>\" line before the licence")
endif()
set(notice "${CMAKE_MATCH_2}")
set(CLASSIC_COPYRIGHT "${CMAKE_MATCH_3}")
if(NOT CLASSIC_COPYRIGHT MATCHES "^[0-9]+(-[0-9]+)? ${CLASSIC_DEVELOPERS}$")
  message(FATAL_ERROR "${license_file}: the copyright is \"${CLASSIC_COPYRIGHT}\", not <year> ${CLASSIC_DEVELOPERS}")
endif()
# The licence's text is what follows that line.
string(FIND "${license}" "${notice}" start)
string(LENGTH "${notice}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${license}" ${start} -1 text)
string(REGEX REPLACE "^\n+" "" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
while(text MATCHES "\n\n")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
endwhile()
string(REPLACE "\n" "\n " CLASSIC_LICENSE_TEXT " ${text}")
set(copyright ${PROJECT_BINARY_DIR}/package/copyright)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/copyright.in ${copyright} @ONLY)
install(FILES ${copyright} ${changelog}.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${CLASSIC_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CLASSIC_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
get_property(summaries GLOBAL PROPERTY CLASSIC_PROGRAM_SUMMARIES)
string(REGEX REPLACE "\n$" "" summaries "${summaries}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "small classic desktop programs
Small programs that each open one window in the classic look of desktop
programs of their time, whatever the desktop's theme, each with its
launcher, its icon and its manual page:
${summaries}
The windows draw their text with the DejaVu, Liberation and URW faces they
were designed with.")
# The libraries come from dpkg-shlibdeps, but for those the programs load when first needed
# rather than link: libfreetype6 and libfontconfig1 (when fonts or glyphs are not kept from the
# last start), libxcb1 (1.8 for xcb_poll_for_queued_event), libxcb-shm0 and libxcb-sync1 (when
# the window opens on an X server), libxkbcommon-x11-0 (at the first key), libxcb-cursor0 (for the
# cursor theme's arrow, after the first frame), and libwayland-client0 and libwayland-cursor0
# (when the window opens on a Wayland compositor). The fonts are the faces the windows were designed with (see the README); the
# suggested ones draw the scripts those lack, such as the clock's AM and PM in Chinese, Japanese,
# Korean, Arabic, Hindi, Tamil, Burmese and Amharic.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2, fonts-urw-base35, libfreetype6, \
libfontconfig1, libxcb1 (>= 1.8), libxcb-shm0, libxcb-sync1, libxkbcommon-x11-0, libxcb-cursor0, \
libwayland-client0, libwayland-cursor0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-wqy-microhei, fonts-kacst-one, fonts-lohit-deva, \
fonts-lohit-taml, fonts-sil-padauk, fonts-sil-abyssinica")
include(CPack)
