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

# Manual pages and the change log are installed compressed, as Debian keeps
# them; -n leaves the name and time out, so the same text gives the same
# bytes.
set(LUMAREL_COMPRESSED "${CMAKE_BINARY_DIR}/packaging")
set(compressed_files)
foreach(source IN ITEMS packaging/man/lumarel.1 packaging/man/lumarel-cli.1 NEWS)
  get_filename_component(name "${source}" NAME)
  if(name STREQUAL "NEWS")
    set(name "changelog")
  endif()
  add_custom_command(OUTPUT "${LUMAREL_COMPRESSED}/${name}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${LUMAREL_COMPRESSED}"
    COMMAND gzip -9 -n -c "${PROJECT_SOURCE_DIR}/${source}" > "${LUMAREL_COMPRESSED}/${name}.gz"
    DEPENDS "${PROJECT_SOURCE_DIR}/${source}"
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND compressed_files "${LUMAREL_COMPRESSED}/${name}.gz")
endforeach()
add_custom_target(lumarel_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES "${LUMAREL_COMPRESSED}/lumarel.1.gz" "${LUMAREL_COMPRESSED}/lumarel-cli.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${LUMAREL_COMPRESSED}/changelog.gz" DESTINATION "${LUMAREL_DOC}")

# Licences and credits: the program's, and each catalogue source's.
# The copyright file names the source package of this version.
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright" "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" DESTINATION "${LUMAREL_DOC}")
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
# named here: the help's SQLite driver, the fonts (the platform plugins come
# with libqt6gui6, which the binaries link).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "lumarel")
set(CPACK_PACKAGE_VENDOR "Korvane Software")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bright Star Catalogue browser with star charts and PDF data sheets")
# Debian shows the long description as it is: lines under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lumarel browses the Bright Star Catalogue (5th revised edition): it shows"
  "each star's data and its position for today, draws a zoomable star chart"
  "around it and writes a one-page PDF data sheet per star. lumarel-cli"
  "offers the same on the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korvane Software <lumarel@korvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package ships the programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, tzdata")

# The source package, `cpack --config CPackSourceConfig.cmake`: the
# repository as it is, catalogue sources included, without version control
# and build folders. It is the corresponding source of the binary package.
set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_PACKAGE_FILE_NAME "lumarel-${PROJECT_VERSION}-Source")
# The values reach CPack as written here, backslashes and line ends too.
set(CPACK_VERBATIM_VARIABLES ON)
string(REPLACE "." "\\." binary_folder_pattern "${CMAKE_BINARY_DIR}")
string(REPLACE "." "\\." source_folder_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "^${binary_folder_pattern}/"
  "^${source_folder_pattern}/build[^/]*/"
  "/\\.git$" "/\\.git/" "/__pycache__/" "~$" "\\.swp$")
include(CPack)
