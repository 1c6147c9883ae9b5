# The renderer of the program's icon at the hicolor theme's fixed sizes (data/install/build.cmake
# runs it).
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(vestrel_render_icon ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
target_link_libraries(vestrel_render_icon PRIVATE PkgConfig::RSVG PkgConfig::CAIRO)
