# Installation in Debian's layout for such programs, the same under any prefix (make install,
# the package): the program in games/, its data in share/games/vestrel, the desktop entry, the
# icon in the hicolor theme, the manual page in section 6, the AppStream metainfo and the
# copyright file. Also the release's screenshots, made by the headless backend when asked for
# (target vestrel_screenshots; the package step takes them).

# Who distributes VESTREL, set here and nowhere else in what the build writes (a distributor
# sets them with -D): the project's web address, which the metainfo and the packages name and
# below which the screenshots of each version are published, at
# HOMEPAGE/screenshots/VERSION/NAME.png, as the build writes them into screenshots/VERSION/;
# the AppStream id, which names the metainfo; the maintainer of the packages; and the holder of
# the copyright, the metainfo's developer. (example.org until the project has its own address;
# debian/ and the copyright files hold the same, and tests/install/identity_test.sh checks.)
set(VESTREL_HOMEPAGE "https://vestrel.example.org" CACHE STRING "The project's web address")
set(VESTREL_APP_ID "org.example.vestrel" CACHE STRING "The AppStream id of the metainfo, reverse-DNS")
set(VESTREL_MAINTAINER "The VESTREL developers <vestrel@example.org>" CACHE STRING "The packages' maintainer, NAME <MAIL>")
set(VESTREL_COPYRIGHT_HOLDER "The VESTREL developers" CACHE STRING "The holder of the copyright, the metainfo's developer")
set(VESTREL_SCREENSHOT_URL ${VESTREL_HOMEPAGE}/screenshots/${PROJECT_VERSION})

# The release's date and text come from its entry in CHANGELOG.md (Keep a Changelog's form):
# "## [VERSION] - DATE", a blank line, then the paragraph that the metainfo and the Debian
# changelog take. The metainfo lists every release of the file with its paragraph.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
file(READ ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog)
set(date_pattern "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
set(entry_pattern "\n## \\[([0-9][0-9.]*)\\] - (${date_pattern})\n\n([^\n]+(\n[^\n]+)*)")
# (A semicolon in a paragraph would split CMake's list of entries: it waits as the unit
# separator meanwhile.)
string(ASCII 31 unit_separator)
string(REPLACE ";" "${unit_separator}" changelog "${changelog}")
string(REGEX MATCHALL "${entry_pattern}" entries "${changelog}")
set(VESTREL_RELEASES "")
set(VESTREL_RELEASE_DATE "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "${entry_pattern}" entry "${entry}")
  set(entry_version ${CMAKE_MATCH_1})
  set(entry_date ${CMAKE_MATCH_2})
  string(REPLACE "\n" " " text "${CMAKE_MATCH_3}")
  string(REPLACE "`" "" text "${text}")
  string(REPLACE "${unit_separator}" ";" text "${text}")
  if(entry_version STREQUAL PROJECT_VERSION)
    set(VESTREL_RELEASE_DATE ${entry_date})
    set(release_paragraph "${text}")
  endif()
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(APPEND VESTREL_RELEASES "    <release version=\"${entry_version}\" date=\"${entry_date}\">\n"
    "      <description>\n        <p>${text}</p>\n      </description>\n    </release>\n")
endforeach()
if(NOT VESTREL_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" with a paragraph under it")
endif()
string(REGEX REPLACE "\n$" "" VESTREL_RELEASES "${VESTREL_RELEASES}")

set(install_sources ${CMAKE_SOURCE_DIR}/data/install)
set(install_build ${CMAKE_BINARY_DIR}/install)

# Debian wants a changelog of its own format beside the copyright file: the release's entry,
# its paragraph wrapped to 76 columns.
execute_process(COMMAND date -u -R -d "${VESTREL_RELEASE_DATE} 12:00" OUTPUT_VARIABLE release_stamp
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(entry "")
set(line "  *")
# (Its semicolons wait as the unit separator while the words are a list.)
string(REPLACE ";" "${unit_separator}" words "${release_paragraph}")
string(REPLACE " " ";" words "${words}")
foreach(word ${words})
  string(REPLACE "${unit_separator}" ";" word "${word}")
  string(LENGTH "${line} ${word}" width)
  if(width GREATER 76)
    string(APPEND entry "${line}\n")
    set(line "   ")
  endif()
  string(APPEND line " ${word}")
endforeach()
string(APPEND entry "${line}\n")
string(CONCAT debian_changelog "vestrel (${PROJECT_VERSION}) unstable; urgency=medium\n\n${entry}\n"
  " -- ${VESTREL_MAINTAINER}  ${release_stamp}\n")
set(written "")
if(EXISTS ${install_build}/changelog)
  file(READ ${install_build}/changelog written)
endif()
if(NOT written STREQUAL debian_changelog)  # unchanged, it keeps its time and is not compressed again
  file(WRITE ${install_build}/changelog "${debian_changelog}")
endif()

set(VESTREL_METAINFO ${install_build}/${VESTREL_APP_ID}.metainfo.xml)
configure_file(${install_sources}/vestrel.metainfo.xml.in ${VESTREL_METAINFO} @ONLY)

# The icon as PNG in the hicolor sizes, rendered from the SVG.
set(VESTREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_files)
foreach(size ${VESTREL_ICON_SIZES})
  set(icon ${install_build}/icons/${size}x${size}/vestrel.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${install_build}/icons/${size}x${size}
    COMMAND vestrel_render_icon ${install_sources}/vestrel.svg ${size} ${icon}
    DEPENDS vestrel_render_icon ${install_sources}/vestrel.svg
    COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND icon_files ${icon})
endforeach()
add_custom_target(vestrel_icons ALL DEPENDS ${icon_files})

# The manual pages, the German one whole (for the de locales) and a short English one, carry
# the version and the release's date in their headers; Debian keeps manual pages and
# changelogs compressed.
configure_file(${install_sources}/vestrel.6 ${install_build}/de/vestrel.6 @ONLY)
configure_file(${install_sources}/vestrel.en.6 ${install_build}/vestrel.6 @ONLY)
set(manual_pages)
foreach(page ${install_build}/de/vestrel.6 ${install_build}/vestrel.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nkf ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND manual_pages ${page}.gz)
endforeach()
add_custom_command(OUTPUT ${install_build}/changelog.gz
  COMMAND gzip -9nkf ${install_build}/changelog
  DEPENDS ${install_build}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(vestrel_documents ALL DEPENDS ${manual_pages} ${install_build}/changelog.gz)

# The screenshots the metainfo names: the program run headless, each up to the moment shown.
# Not part of ALL: they run the program just built, which a cross build cannot, and they are
# published rather than installed.
set(screenshot_folder ${CMAKE_BINARY_DIR}/screenshots/${PROJECT_VERSION})
set(screenshot_files)
foreach(name board meaning question)
  list(APPEND screenshot_files ${screenshot_folder}/${name}.png)
endforeach()
add_custom_command(OUTPUT ${screenshot_files}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vestrel> -DFOLDER=${screenshot_folder}
          -P ${install_sources}/screenshots.cmake
  DEPENDS vestrel ${CMAKE_BINARY_DIR}/vestrel.obj ${install_sources}/screenshots.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Taking the screenshots")
add_custom_target(vestrel_screenshots DEPENDS ${screenshot_files})
add_dependencies(vestrel_screenshots vestrel_data_file)

# What an installation needs built (make install, make package), and nothing of the tests.
add_custom_target(vestrel_installation DEPENDS vestrel vestrel_data_file vestrel_english_meanings vestrel_icons
  vestrel_documents)

# The paths are GNUInstallDirs' (the top CMakeLists.txt puts the program in games/).
install(TARGETS vestrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# (The data file itself is installed by tools/databuild, into share/games/vestrel, and the
# English meanings file by tools/meanings, beside it; the program looks there from its own
# folder.)
# The desktop entry starts the program by its full path below the installation's prefix, as
# the menu's PATH need not hold games/; so it is written when installing, for that prefix.
install(CODE "set(VESTREL_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vestrel\")
  configure_file(\"${install_sources}/vestrel.desktop.in\" \"${install_build}/vestrel.desktop\" @ONLY)")
install(FILES ${install_build}/vestrel.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${install_sources}/vestrel.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size ${VESTREL_ICON_SIZES})
  install(FILES ${install_build}/icons/${size}x${size}/vestrel.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${install_build}/vestrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${install_build}/de/vestrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES ${VESTREL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${install_sources}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${install_sources}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrel-data COMPONENT data)
# What only a Debian package carries: lintian's overrides and the changelog in Debian's
# format. make package turns this on; a plain make install leaves them out.
option(VESTREL_DEBIAN_PACKAGING "Install the files of the Debian package (lintian overrides, Debian changelog)" OFF)
if(VESTREL_DEBIAN_PACKAGING)
  install(FILES ${install_sources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME vestrel)
  install(FILES ${install_build}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${install_build}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrel-data
    COMPONENT data)
endif()
