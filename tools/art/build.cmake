# The pip cards of the four suits: a library that builds their SVG pictures from the suit
# emblems (the data-file builder links it) and a tool that writes all 40 as files.
add_library(vestrel_art STATIC ${CMAKE_CURRENT_LIST_DIR}/pip_cards.cpp)
target_include_directories(vestrel_art PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(vestrel_pipgen ${CMAKE_CURRENT_LIST_DIR}/pipgen.cpp)
target_link_libraries(vestrel_pipgen PRIVATE vestrel_art)
