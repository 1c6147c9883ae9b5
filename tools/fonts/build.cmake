# Fonts. Font 0 is compiled from its glyph source under data/fonts into the graphics library;
# the three stroked fonts are generated from the Hershey vector fonts (Debian's
# hershey-fonts-data) and embedded in the program, which registers them at start.
set(VESTREL_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey fonts (*.jhf)")

set(fonts_dir ${CMAKE_CURRENT_LIST_DIR})
set(fonts_out ${VESTREL_GENERATED}/fonts)
file(MAKE_DIRECTORY ${fonts_out})

add_executable(vestrel_compile_bitmap_font ${fonts_dir}/compile_bitmap_font.cpp)
add_executable(vestrel_make_stroked_font ${fonts_dir}/make_stroked_font.cpp ${fonts_dir}/hershey.cpp
  ${fonts_dir}/font_file_writer.cpp ${fonts_dir}/font_styles.cpp ${fonts_dir}/cp437_glyphs.cpp)
target_include_directories(vestrel_make_stroked_font PRIVATE ${CMAKE_SOURCE_DIR})

set(bitmap_source ${CMAKE_SOURCE_DIR}/data/fonts/cp437_8x8.txt)
add_custom_command(OUTPUT ${fonts_out}/cp437_8x8.bin
  COMMAND vestrel_compile_bitmap_font ${bitmap_source} ${fonts_out}/cp437_8x8.bin
  DEPENDS vestrel_compile_bitmap_font ${bitmap_source}
  COMMENT "Compiling the 8x8 bitmap font")
vestrel_embed_file(vestrel_platform BitmapFontGlyphs ${fonts_out}/cp437_8x8.bin)
set(font_embeddings ${VESTREL_GENERATED}/embedded_BitmapFontGlyphs.cpp)

set(hershey_sets rowmant rowmans futural greek)
list(TRANSFORM hershey_sets PREPEND ${VESTREL_HERSHEY_DIR}/)
list(TRANSFORM hershey_sets APPEND .jhf)
foreach(font Trip Sans Goth)
  string(TOUPPER ${font} name)
  add_custom_command(OUTPUT ${fonts_out}/${name}.font
    COMMAND vestrel_make_stroked_font ${name} ${VESTREL_HERSHEY_DIR} ${fonts_out}/${name}.font
    DEPENDS vestrel_make_stroked_font ${hershey_sets}
    COMMENT "Generating the stroked font ${name}")
  vestrel_embed_file(vestrel_program StrokedFont${font} ${fonts_out}/${name}.font)
  list(APPEND font_embeddings ${VESTREL_GENERATED}/embedded_StrokedFont${font}.cpp)
endforeach()

# The libraries live in other folders, which do not see this folder's custom commands: a
# target here runs them first.
add_custom_target(vestrel_fonts DEPENDS ${font_embeddings})
add_dependencies(vestrel_platform vestrel_fonts)
add_dependencies(vestrel_program vestrel_fonts)

# The test page: every font, German text and the spread form drawn with the box characters.
# It takes the fonts from the program's library (graphics/fonts.cpp and the embedded fonts,
# compiled once there); of the rest of the program nothing is linked that it does not call.
add_executable(vestrel_font_page ${fonts_dir}/font_page.cpp)
target_link_libraries(vestrel_font_page PRIVATE vestrel_program vestrel_backend_headless)
target_compile_definitions(vestrel_font_page PRIVATE VESTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The Hershey fonts' licence asks for its acknowledgement to go with the font data.
install(FILES ${CMAKE_SOURCE_DIR}/data/fonts/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME FONTS.md)
