# The data file vestrel.obj: the builder library (rendering the artwork with librsvg, reducing
# it with libimagequant to the palette plan, composing the records), the tool the build runs,
# and the contact sheets for reviewing the artwork as the program will show it.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

set(databuild_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(vestrel_databuild_lib STATIC
  ${databuild_dir}/svg_render.cpp ${databuild_dir}/quantise.cpp ${databuild_dir}/palette_plan.cpp
  ${databuild_dir}/art_sources.cpp ${databuild_dir}/parallel.cpp ${databuild_dir}/data_build.cpp)
target_include_directories(vestrel_databuild_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vestrel_databuild_lib PUBLIC vestrel_data_file_writer Threads::Threads
  PRIVATE PkgConfig::RSVG PkgConfig::IMAGEQUANT PkgConfig::CAIRO)
add_executable(vestrel_databuild ${databuild_dir}/databuild_main.cpp)
target_link_libraries(vestrel_databuild PRIVATE vestrel_databuild_lib)

# Text inside the artwork (and the labels of the contact sheets) may use only these fonts
# (Debian's fonts-ebgaramond), through a fontconfig file of the build's own, so that no font of
# the machine can change the pictures. (The title and closing screens carry their lettering as
# outlines and need no font; their English counterparts in screens/en/ set theirs in EB
# Garamond.)
set(VESTREL_ARTWORK_FONTS /usr/share/fonts/opentype/ebgaramond CACHE PATH
  "Folder of the fonts used by the lettering inside the artwork")
set(VESTREL_ARTWORK_FONTCONFIG ${CMAKE_BINARY_DIR}/databuild/fonts.conf)
configure_file(${databuild_dir}/fonts.conf.in ${VESTREL_ARTWORK_FONTCONFIG} @ONLY)
file(GLOB artwork_fonts CONFIGURE_DEPENDS ${VESTREL_ARTWORK_FONTS}/*)

option(VESTREL_STRICT_ART "Fail the build when a picture of the data file is missing" ON)
set(databuild_mode)
if(NOT VESTREL_STRICT_ART)
  set(databuild_mode --allow-missing-art)
endif()

# The meaning compiler (tools/meanings) writes the dictionary stream.
set(databuild_dictionary ${VESTREL_GENERATED}/dictionary.stream)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*.svg)
# Where `make run` starts the program, which looks for the file in its current folder.
set(VESTREL_DATA_FILE ${CMAKE_BINARY_DIR}/vestrel.obj)
add_custom_command(OUTPUT ${VESTREL_DATA_FILE}
  COMMAND vestrel_databuild ${CMAKE_SOURCE_DIR}/data/art ${databuild_dictionary} ${VESTREL_DATA_FILE}
          --fonts ${VESTREL_ARTWORK_FONTCONFIG} ${databuild_mode}
  DEPENDS vestrel_databuild ${databuild_dictionary} ${art_sources} ${artwork_fonts} ${VESTREL_ARTWORK_FONTCONFIG}
  COMMENT "Building the data file vestrel.obj")
add_custom_target(vestrel_data_file ALL DEPENDS ${VESTREL_DATA_FILE})
add_dependencies(vestrel_data_file meaning_tables)
# The English edition's title and closing screens, on the German ones' palettes, for the end of
# its meanings file (tools/meanings).
set(VESTREL_ENGLISH_SCREENS ${VESTREL_GENERATED}/english_screens.strips)
add_custom_command(OUTPUT ${VESTREL_ENGLISH_SCREENS}
  COMMAND vestrel_databuild --english-screens ${CMAKE_SOURCE_DIR}/data/art ${VESTREL_ENGLISH_SCREENS}
          --fonts ${VESTREL_ARTWORK_FONTCONFIG}
  DEPENDS vestrel_databuild ${art_sources} ${artwork_fonts} ${VESTREL_ARTWORK_FONTCONFIG}
  COMMENT "Drawing the English title and closing screens")
# An installed program finds it in ../share/games/vestrel from its folder. Its format is the
# same on every machine (little-endian), so it is a package for all architectures.
install(FILES ${VESTREL_DATA_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/vestrel COMPONENT data)

# The same sources give the same bytes, whatever the number of threads.
add_test(NAME data_file_reproducible
  COMMAND ${CMAKE_COMMAND} -DBUILDER=$<TARGET_FILE:vestrel_databuild> -DART=${CMAKE_SOURCE_DIR}/data/art
          -DDICTIONARY=${databuild_dictionary} -DFONTS=${VESTREL_ARTWORK_FONTCONFIG} -DMODE=${databuild_mode}
          -DEXPECTED=${VESTREL_DATA_FILE} -DOUTPUT=${CMAKE_BINARY_DIR}/databuild/vestrel-again.obj
          -P ${databuild_dir}/reproducible.cmake)
set_tests_properties(data_file_reproducible PROPERTIES TIMEOUT 300)

# The contact sheets: every picture, thumbnail, decoration and screen of the written file as
# the program will show it, as PNGs in contact-sheet/ (cmake --build build --target contact_sheet).
add_executable(vestrel_contact_sheet ${databuild_dir}/contact_sheet_main.cpp)
target_link_libraries(vestrel_contact_sheet PRIVATE vestrel_program vestrel_backend_headless PkgConfig::CAIRO)
add_custom_target(contact_sheet
  COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${VESTREL_ARTWORK_FONTCONFIG}
          $<TARGET_FILE:vestrel_contact_sheet> ${CMAKE_BINARY_DIR}/contact-sheet
  DEPENDS vestrel_contact_sheet ${VESTREL_DATA_FILE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing the contact sheets of vestrel.obj"
  VERBATIM)
