# Installation as a Linux desktop program, and the Debian package made from it with CPack.
#   cmake --install build --prefix /usr      (or DESTDIR=... for a staged install)
#   cd build && cpack -G DEB                  (needs dpkg-shlibdeps from dpkg-dev)
include(GNUInstallDirs)

set(PALVOREEN_APP_ID io.github.palvoreen.Palvoreen)
# A game front end goes where Debian keeps games (its package section is "games").
set(PALVOREEN_INSTALL_BINDIR games CACHE STRING "Where the executable is installed, under the prefix")

# The window icon falls back to a copy compiled into the executable when the icon theme has none.
set_property(TARGET palvoreen PROPERTY AUTORCC ON)
target_sources(palvoreen PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/data/icons.qrc)

# The title screen helper stays beside the program, where the program looks for it first.
install(TARGETS palvoreen palvoreen-snapshot RUNTIME DESTINATION ${PALVOREEN_INSTALL_BINDIR})
# The program finds these through <bin>/../share/palvoreen (see src/core/common/ProgramFolder.h) and
# copies them into the per-user program folder.
install(FILES data/spanish.lgx data/english.lgx data/leeme.txt data/readme.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/palvoreen)
install(FILES data/${PALVOREEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${PALVOREEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/palvoreen.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PALVOREEN_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/palvoreen-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PALVOREEN_APP_ID}.png)
endforeach()

# The licence, the changelog and the manual page, compressed as Debian wants them (gzip -9n: no
# name, no time stamp, so the package is the same at every build).
find_program(PALVOREEN_GZIP gzip REQUIRED)
set(PALVOREEN_GZIPPED)
foreach(source changelog palvoreen.6 palvoreen-snapshot.6)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${source}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
        COMMAND sh -c "'${PALVOREEN_GZIP}' -9n -c '${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source}' > '${output}'"
        DEPENDS packaging/${source} VERBATIM)
    list(APPEND PALVOREEN_GZIPPED ${output})
endforeach()
add_custom_target(palvoreen_docs ALL DEPENDS ${PALVOREEN_GZIPPED})
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/palvoreen)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/palvoreen.6.gz
    ${CMAKE_CURRENT_BINARY_DIR}/packaging/palvoreen-snapshot.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME palvoreen)
set(CPACK_PACKAGE_VENDOR "Palvoreen developers")
set(CPACK_PACKAGE_CONTACT "Palvoreen developers <palvoreen@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Front end for the Tovy Game Boy emulator")
set(CPACK_PACKAGE_DESCRIPTION
    "This program lists a folder of Game Boy ROMs (*.gb, *.gbc and ZIP archives),
shows their cartridge titles, keeps a title catalog and Game Genie codes,
compresses and extracts ZIPs, and starts the emulator with the options chosen
in its settings dialogs: mGBA directly, with its options and codes on its
command line, or a Windows emulator through Wine. Its interface speaks
Spanish and English.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Palvoreen developers <palvoreen@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://palvoreen.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# An emulator to start: mGBA natively, or a Windows one through Wine; the windows use DejaVu Sans
# (Condensed).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "mgba-qt | mgba-sdl, wine, qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Without dpkg-shlibdeps CPack quietly makes a package without dependencies: refuse instead.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)
include(CPack)
