# make install / make package: the game, its asset pack, a desktop entry and the icon.
# The game finds the pack from where it is installed (bin/../share/pennyvale/assets).
set(PV_ASSET_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pennyvale/assets)
if(TARGET pennyvale)
  install(TARGETS pennyvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${PV_ASSET_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/pennyvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The README with the documents it points to, in the same places relative to it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# Debian's machine-readable copyright file, where a package keeps it.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME pennyvale.png)

set(CPACK_PACKAGE_NAME pennyvale)
set(CPACK_PACKAGE_VENDOR "Pennyvale studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A touch game for young children: a girl's day in ten short levels")
set(CPACK_PACKAGE_CONTACT "Pennyvale studio <games@pennyvale.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)  # the placeholder pack's labels
# Library dependencies from the binary itself, at packing time (package_depends.cmake.in);
# links need the desktop's opener.
if(TARGET pennyvale)
  set(PV_GAME_BINARY $<TARGET_FILE:pennyvale>)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package_depends.cmake.in ${PROJECT_BINARY_DIR}/package_depends.cmake.gen @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package_depends.cmake INPUT ${PROJECT_BINARY_DIR}/package_depends.cmake.gen)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_depends.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
include(CPack)
