# `cmake --install` and the Debian package: the binary, its assets (authored and
# generated), a desktop entry and an icon. The binary finds its assets under
# <prefix>/share/hearthwork beside its bin folder.
include(GNUInstallDirs)

install(TARGETS hearthwork RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hearthwork/assets)
if(TARGET hw_generated_assets)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/assets/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/hearthwork/generated)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hearthwork.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hearthwork.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "hearthwork")
set(CPACK_PACKAGE_VERSION "0.1.0")
set(CPACK_PACKAGE_CONTACT "Hearthwork developers <dev@hearthwork.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person house renovation game with a cat-chase mode")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# Shared libraries are found by dpkg-shlibdeps; the font is looked up at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
