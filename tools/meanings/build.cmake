# The meaning texts: compiled into the program's word tables and the data file's dictionary.
add_library(vestrel_meaning_compiler STATIC ${CMAKE_CURRENT_LIST_DIR}/meaning_compiler.cpp)
target_include_directories(vestrel_meaning_compiler PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vestrel_meaning_compiler PUBLIC vestrel_data_file_writer vestrel_platform)
add_executable(vestrel_meanings ${CMAKE_CURRENT_LIST_DIR}/compile_meanings.cpp)
target_link_libraries(vestrel_meanings PRIVATE vestrel_meaning_compiler)

option(VESTREL_STRICT_TEXTS "Fail the build when the meaning texts break a rule of their shape" ON)
file(GLOB meaning_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/meanings/card*.txt)
set(VESTREL_MEANING_TABLES ${VESTREL_GENERATED}/meaning_tables.cpp)
set(VESTREL_DICTIONARY_STREAM ${VESTREL_GENERATED}/dictionary.stream)
set(meanings_mode)
if(NOT VESTREL_STRICT_TEXTS)
  set(meanings_mode --lenient)
endif()
add_custom_command(OUTPUT ${VESTREL_MEANING_TABLES} ${VESTREL_DICTIONARY_STREAM}
  COMMAND vestrel_meanings ${CMAKE_SOURCE_DIR}/data/meanings ${VESTREL_MEANING_TABLES} ${VESTREL_DICTIONARY_STREAM}
          ${meanings_mode}
  DEPENDS vestrel_meanings ${meaning_sources}
  COMMENT "Compiling the meaning texts")
add_custom_target(meaning_tables DEPENDS ${VESTREL_MEANING_TABLES} ${VESTREL_DICTIONARY_STREAM})
# The program's library lives in another folder, which does not see this folder's custom
# commands (Unix Makefiles would find no rule for the tables): the target runs them first.
target_sources(vestrel_program PRIVATE ${VESTREL_MEANING_TABLES})
add_dependencies(vestrel_program meaning_tables)

# The English edition's meanings: a data file of their own beside vestrel.obj, from the same
# compiler with the English limits, found and installed as vestrel.obj is; its title and
# closing screens (tools/databuild) follow the meanings.
file(GLOB english_meaning_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/meanings/en/card*.txt)
set(VESTREL_ENGLISH_MEANINGS_FILE ${CMAKE_BINARY_DIR}/vestrel-en.obj)
add_custom_command(OUTPUT ${VESTREL_ENGLISH_MEANINGS_FILE}
  COMMAND vestrel_meanings --english ${CMAKE_SOURCE_DIR}/data/meanings/en ${VESTREL_ENGLISH_MEANINGS_FILE}
          ${VESTREL_ENGLISH_SCREENS} ${meanings_mode}
  DEPENDS vestrel_meanings ${english_meaning_sources} ${VESTREL_ENGLISH_SCREENS}
  COMMENT "Compiling the English meaning texts into vestrel-en.obj")
add_custom_target(vestrel_english_meanings ALL DEPENDS ${VESTREL_ENGLISH_MEANINGS_FILE})
install(FILES ${VESTREL_ENGLISH_MEANINGS_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/vestrel COMPONENT data)
