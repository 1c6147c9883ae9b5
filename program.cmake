# The program: its folders from the bottom up, each with the folders beneath it that it uses,
# and their sources. The desktop build and the browser build make the program from these lists
# alone, and the layering test checks every include against the same layers
# (VESTREL_PROGRAM_LAYERS, one "folder:used,used" entry a folder).
#
#   vestrel_program_folder(FOLDER [USES FOLDER...] [SOURCES FILE...])
#
# platform/ is the bottom layer; its libraries list their sources in their own folders.
set(VESTREL_PROGRAM_LAYERS)
set(VESTREL_PROGRAM_SOURCES)
macro(vestrel_program_folder folder)
  cmake_parse_arguments(vestrel_folder "" "" "USES;SOURCES" ${ARGN})
  string(REPLACE ";" "," vestrel_folder_uses "${vestrel_folder_USES}")
  list(APPEND VESTREL_PROGRAM_LAYERS "${folder}:${vestrel_folder_uses}")
  foreach(vestrel_folder_source ${vestrel_folder_SOURCES})
    list(APPEND VESTREL_PROGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${folder}/${vestrel_folder_source})
  endforeach()
endmacro()

vestrel_program_folder(platform)
vestrel_program_folder(texts USES platform SOURCES
  catalogue.cpp
  catalogue_de.cpp
  catalogue_en.cpp
  edition.cpp)
vestrel_program_folder(deck USES texts platform SOURCES
  buffered_stream.cpp
  cards.cpp
  current_reading.cpp
  data_file.cpp
  dictionary_check.cpp
  edition_meanings.cpp
  journal.cpp
  journal_reading.cpp
  meaning_text.cpp
  shared_state.cpp
  spread_form_template.cpp
  word_dictionary.cpp)
vestrel_program_folder(graphics USES deck texts platform SOURCES
  display.cpp
  fonts.cpp
  ja_nein_dialog.cpp
  line_editor.cpp
  modal_panel.cpp
  printer_ready.cpp
  quit_dialog.cpp
  strip_screen.cpp
  title_screens.cpp
  widgets.cpp)
vestrel_program_folder(grid USES graphics deck texts platform SOURCES
  card_grid.cpp
  grid_cursor.cpp
  grid_palette.cpp
  grid_screen_controls.cpp
  grid_screen_frame.cpp
  position_map.cpp)
vestrel_program_folder(board USES grid graphics deck texts platform SOURCES
  lay_spread.cpp
  printer_polling.cpp
  question_dialog.cpp
  spread_board.cpp
  spread_board_screen.cpp
  spread_form.cpp
  spread_warning.cpp)
vestrel_program_folder(external USES grid graphics deck texts platform SOURCES
  entry_boxes.cpp
  external_spread_screen.cpp)
vestrel_program_folder(browser USES grid graphics deck texts platform SOURCES
  browser_state.cpp
  card_browser_screen.cpp
  card_printout.cpp
  card_view.cpp
  position_meanings_page.cpp)
vestrel_program_folder(journal USES grid graphics deck texts platform SOURCES
  journal_dialogs.cpp
  journal_list.cpp
  journal_screen.cpp)
vestrel_program_folder(shell USES board external browser journal grid graphics deck texts platform SOURCES
  command_line.cpp
  edition_setting.cpp
  information.cpp
  journal_command.cpp
  program.cpp)

# The program's entry point, outside the library so that the tests can link the rest.
set(VESTREL_PROGRAM_ENTRY ${CMAKE_CURRENT_LIST_DIR}/shell/main.cpp)
# The one writer of vestrel.obj, beside the program's readers in deck/ but not in the program:
# the build's generators and the test fixtures link it.
set(VESTREL_DATA_FILE_WRITER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/deck/data_file_writer.cpp)

# The program itself, everything but its entry point, over the platform layer's core.
add_library(vestrel_program STATIC ${VESTREL_PROGRAM_SOURCES})
target_include_directories(vestrel_program PUBLIC ${VESTREL_SOURCE_ROOT} ${VESTREL_GENERATED})
target_link_libraries(vestrel_program PUBLIC vestrel_platform)
