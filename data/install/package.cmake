# The Debian package (make package): CPack's DEB generator over the installation of
# data/install/build.cmake under /usr. Its dependencies come from the built program
# (dpkg-shlibdeps), its version from the project() line.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VESTREL developers")
set(CPACK_PACKAGE_CONTACT ${VESTREL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German tarot reader: lays the cross spread and explains every card")
set(CPACK_PACKAGE_DESCRIPTION "VESTREL lays the ten positions of the cross spread from the 78 cards
of the tarot for a question you type, and explains every card in general and
in its position. It lets you enter a spread laid with real cards, browses all
78 cards with their pictures and meanings, and prints the spread form or the
meanings of a card. It is driven by the keyboard alone; all its texts are
German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VESTREL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# PDF printouts set their text in DejaVu Sans Mono, found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
