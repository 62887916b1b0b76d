# `cmake --install` and `cpack -G DEB`: the program laid out as a Linux
# desktop program. The data folder's files go to share/lumarel, where the
# installed program looks for them beside its bin folder.
include(GNUInstallDirs)

set(LUMAREL_SHARE "${CMAKE_INSTALL_DATADIR}/lumarel")
set(LUMAREL_DOC "${CMAKE_INSTALL_DATADIR}/doc/lumarel")

install(TARGETS lumarel lumarel-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES
          "${LUMAREL_DATA_FOLDER}/bsc.sqlite"
          "${LUMAREL_DATA_FOLDER}/faint.dat"
          "${LUMAREL_DATA_FOLDER}/deepsky.dat"
          "${LUMAREL_DATA_FOLDER}/bsc.qch"
          "${LUMAREL_DATA_FOLDER}/black-white.csf"
          "${LUMAREL_DATA_FOLDER}/red-night.csf"
        DESTINATION "${LUMAREL_SHARE}")
install(DIRECTORY "${LUMAREL_DATA_FOLDER}/help" DESTINATION "${LUMAREL_SHARE}")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/lumarel.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/io.github.lumarel.Lumarel.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/man/lumarel.1" "${PROJECT_SOURCE_DIR}/packaging/man/lumarel-cli.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Licences and credits: the program's, and each catalogue source's.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${LUMAREL_DOC}")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/README.md" DESTINATION "${LUMAREL_DOC}/catalogues")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/bsc5/README.txt" DESTINATION "${LUMAREL_DOC}/catalogues/bsc5")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/boundaries/README.txt"
        DESTINATION "${LUMAREL_DOC}/catalogues/boundaries")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/names/LICENSE.txt" DESTINATION "${LUMAREL_DOC}/catalogues/names")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/deepsky/LICENSE-CC-BY-SA-4.0.txt"
        DESTINATION "${LUMAREL_DOC}/catalogues/deepsky")
install(FILES "${PROJECT_SOURCE_DIR}/catalogues/faint/COPYING" DESTINATION "${LUMAREL_DOC}/catalogues/faint")

# The Debian package. Library dependencies are worked out from the binaries
# (dpkg-shlibdeps); what the binaries load at run time or only draw with is
# named here: the platform plugins, the help's SQLite driver, the fonts.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "lumarel")
set(CPACK_PACKAGE_VENDOR "Korvane Software")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bright Star Catalogue browser with star charts and PDF data sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumarel browses the Bright Star Catalogue (5th revised edition): it shows each star's data and its \
position for today, draws a zoomable star chart around it and writes a one-page PDF data sheet per star. \
lumarel-cli offers the same on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korvane Software <lumarel@korvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package ships the programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6gui6, libqt6sql6-sqlite, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
