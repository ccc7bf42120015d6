# The Debian package: the wizard, its desktop entry and icon, and the sample
# code library under share/halverd. Built with "cpack -G DEB" in a build folder.

include(GNUInstallDirs)

# "halverd --version" prints the project's version.
target_compile_definitions(halverd PRIVATE HALVERD_VERSION="${PROJECT_VERSION}")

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

install(TARGETS halverd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/halverd.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HALVERD_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/roredidezovo DESTINATION ${CMAKE_INSTALL_DATADIR}/halverd)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halverd)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "Halverd developers <halverd@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration wizard for automated vertical water-quality profiling stations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Walks a field engineer through a profiling station's configuration and writes its logger programs, "
    "library copies, station file, overview and Modbus register map. 'halverd regenerate' produces a "
    "fleet's programs again from their station files without a window. The sample code library is in "
    "/usr/share/halverd/roredidezovo; the wizard uses the roredidezovo folder of its working folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Library dependencies come from the binary; the Qt platform plugins (the
# window, and "offscreen" for regenerate) and a font for the register map's
# text are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
