# The Debian packages (make package): CPack's DEB generator over the installation of
# data/install/build.cmake under /usr, one package for each component: vestrel, the program
# and everything else installed, for this architecture, and vestrel-data, the data file, for
# all architectures (its format is the same everywhere). The program's dependencies come from
# the built program (dpkg-shlibdeps), the version from the project() line. With
# SOURCE_DATE_EPOCH set every time in the packages is that time (make package sets it).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_PACKAGE_NAME vestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${VESTREL_COPYRIGHT_HOLDER})
set(CPACK_PACKAGE_CONTACT ${VESTREL_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VESTREL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SOURCE vestrel)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME vestrel)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Tarot reader: lays the cross spread and explains every card
VESTREL lays the ten positions of the cross spread from the 78 cards
of the tarot for a question you type, and explains every card in general and
in its position. It lets you enter a spread laid with real cards, browses all
78 cards with their pictures and meanings, and prints the spread form or the
meanings of a card. It is driven by the keyboard or the mouse and keeps every
reading in a journal, in a German and an English edition.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The data file of the same version; PDF printouts set their text in DejaVu Sans Mono, found
# through fontconfig at run time.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "vestrel-data (= ${PROJECT_VERSION}), fonts-dejavu-core")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME vestrel-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "Tarot reader: pictures, palettes and word dictionaries
The data files of VESTREL, the tarot reader: the pictures of the 78 cards,
their thumbnails, the backgrounds of its screens, their colour palettes, the
dictionary of the words of the German meaning texts, and the English
edition's meanings.")
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)

set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
