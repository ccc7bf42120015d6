# The Debian package: the wizard, its desktop entry, icon and AppStream
# metadata, its manual page, copyright and changelog, and the sample code
# library under share/halverd. Built with "cpack -G DEB" in a build folder;
# tests/cli/package_lint.sh builds it and runs lintian on it.

include(GNUInstallDirs)

# The menu icon is the window icon's largest image.
add_executable(halverd_iconpng ${PROJECT_SOURCE_DIR}/packaging/iconpng.cpp)
set(HALVERD_ICON_PNG ${CMAKE_BINARY_DIR}/packaging/halverd.png)
add_custom_command(
  OUTPUT ${HALVERD_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND halverd_iconpng ${HALVERD_IMAGE_DIR}/water-wave.ico ${HALVERD_ICON_PNG}
  DEPENDS halverd_iconpng halverd_pictures ${HALVERD_IMAGE_DIR}/water-wave.ico
  COMMENT "Menu icon from the window icon"
  VERBATIM
)
add_custom_target(halverd_menu_icon ALL DEPENDS ${HALVERD_ICON_PNG})

# The wizard started without a code library in its working folder makes the
# user's library from <executable's folder>/../share/halverd/roredidezovo, or,
# in a build tree, where the executable is <build>/halverd, from
# <build>/share/halverd/roredidezovo: the build puts a copy there.
set(HALVERD_SAMPLE_LIBRARY ${PROJECT_SOURCE_DIR}/examples/roredidezovo)
set(HALVERD_BUILD_LIBRARY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/halverd/roredidezovo)
file(GLOB_RECURSE HALVERD_SAMPLE_LIBRARY_FILES CONFIGURE_DEPENDS ${HALVERD_SAMPLE_LIBRARY}/*)
add_custom_command(
  OUTPUT ${HALVERD_BUILD_LIBRARY}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HALVERD_BUILD_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${HALVERD_SAMPLE_LIBRARY} ${HALVERD_BUILD_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E touch ${HALVERD_BUILD_LIBRARY}.stamp
  DEPENDS ${HALVERD_SAMPLE_LIBRARY_FILES}
  COMMENT "Sample code library beside the built wizard"
  VERBATIM
)
add_custom_target(halverd_build_library ALL DEPENDS ${HALVERD_BUILD_LIBRARY}.stamp)

# The manual page and the changelog are compressed as Debian wants them:
# gzip -n -9 (no name or time stamp, so the same sources give the same bytes).
find_program(HALVERD_GZIP gzip REQUIRED)
set(HALVERD_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/halverd.1 ${HALVERD_PACKAGING_DIR}/halverd.1 @ONLY)
set(HALVERD_MAN_PAGE ${HALVERD_PACKAGING_DIR}/halverd.1.gz)
set(HALVERD_CHANGELOG ${HALVERD_PACKAGING_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${HALVERD_MAN_PAGE} ${HALVERD_CHANGELOG}
  COMMAND sh -c "${HALVERD_GZIP} -n -9 -c halverd.1 > halverd.1.gz"
  COMMAND sh -c "${HALVERD_GZIP} -n -9 -c '${PROJECT_SOURCE_DIR}/packaging/changelog' > changelog.gz"
  DEPENDS ${HALVERD_PACKAGING_DIR}/halverd.1 ${PROJECT_SOURCE_DIR}/packaging/changelog
  WORKING_DIRECTORY ${HALVERD_PACKAGING_DIR}
  COMMENT "Manual page and changelog, compressed"
  VERBATIM
)
add_custom_target(halverd_package_docs ALL DEPENDS ${HALVERD_MAN_PAGE} ${HALVERD_CHANGELOG})

# Symbols are bound when the program starts, so the relocations can be made
# read-only (lintian's hardening check).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(halverd PRIVATE LINKER:-z,now)
endif()

set(HALVERD_APP_ID org.halverd.Halverd)
# The metainfo's name, vendor and newest release come from CMakeLists.txt.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${HALVERD_APP_ID}.metainfo.xml
               ${HALVERD_PACKAGING_DIR}/${HALVERD_APP_ID}.metainfo.xml @ONLY)
install(TARGETS halverd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${HALVERD_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The station file type (".hvd"), so that the file manager opens a station
# with the wizard; the system's mime database is updated by its trigger.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${HALVERD_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${HALVERD_PACKAGING_DIR}/${HALVERD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HALVERD_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${HALVERD_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${HALVERD_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/halverd)
install(DIRECTORY ${HALVERD_SAMPLE_LIBRARY} DESTINATION ${CMAKE_INSTALL_DATADIR}/halverd)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halverd)
set(CPACK_PACKAGE_VENDOR "${HALVERD_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${HALVERD_PRODUCT_NAME} developers <developers@halverd.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://halverd.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration wizard for automated vertical water-quality profiling stations")
# One line of the control file per line here, each under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Walks a field engineer through a profiling station's configuration and\n"
    "writes its logger programs, library copies, station file, overview and\n"
    "Modbus register map. 'halverd regenerate' writes a fleet's programs again\n"
    "from their station files, without a window.\n"
    "\n"
    "The sample code library is installed in /usr/share/halverd/roredidezovo;\n"
    "the wizard uses the roredidezovo folder of its working folder, else the\n"
    "user's own library, copied from the installed one on first use.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# A stripped executable, and the permissions Debian expects whatever the
# builder's umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Library dependencies come from the binary; the Qt platform plugins (the
# window, and "offscreen" for regenerate) and a font for the register map's
# text are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
