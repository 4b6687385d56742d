# Desktop integration (menu entry, icons, AppStream metainfo, manual pages, bash completion)
# and the Debian package: `cmake --build build --target package` writes
# build/package/tarvelin_<version>_<arch>.deb. Included from the top-level CMakeLists.txt.
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(TARVELIN_APP_ID example.brevand.Tarvelin)
set(TARVELIN_PACKAGE_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(TARVELIN_PACKAGE_BUILD ${CMAKE_BINARY_DIR}/packaging)
set(TARVELIN_HOME_PAGE "https://tools.brevand.example/Applications/Vrk/Tarvelin/Tarvelin.html")
set(TARVELIN_SCREENSHOT_BASE "https://tools.brevand.example/Applications/Vrk/Tarvelin/screenshots")
set(TARVELIN_PACKAGE_CONTACT "Brevand <tarvelin@brevand.example>")
# The release is dated by the build (SOURCE_DATE_EPOCH, when set, fixes it).
string(TIMESTAMP TARVELIN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP TARVELIN_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)

find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

configure_file(${TARVELIN_PACKAGE_SOURCE}/${TARVELIN_APP_ID}.metainfo.xml.in
    ${TARVELIN_PACKAGE_BUILD}/${TARVELIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${TARVELIN_PACKAGE_SOURCE}/changelog.in ${TARVELIN_PACKAGE_BUILD}/changelog @ONLY)
foreach(page tarvelin.1 tarvelin-report.1)
    configure_file(${TARVELIN_PACKAGE_SOURCE}/man/${page} ${TARVELIN_PACKAGE_BUILD}/man/${page}
        @ONLY)
endforeach()

# Manual pages and the changelog are installed compressed, without name or time stamp
# inside, so the same sources give the same files.
set(compressed)
foreach(file man/tarvelin.1 man/tarvelin-report.1 changelog)
    set(plain ${TARVELIN_PACKAGE_BUILD}/${file})
    add_custom_command(
        OUTPUT ${plain}.gz
        COMMAND ${GZIP_EXECUTABLE} -9 -n -k -f ${plain}
        DEPENDS ${plain}
        COMMENT "Compressing ${file}"
        VERBATIM)
    list(APPEND compressed ${plain}.gz)
endforeach()

# The icon's PNG sizes, drawn from the one SVG.
set(icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/tarvelin.svg)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
    set(png ${TARVELIN_PACKAGE_BUILD}/icons/hicolor/${size}x${size}/apps/tarvelin.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory
            ${TARVELIN_PACKAGE_BUILD}/icons/hicolor/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT_EXECUTABLE} -w ${size} -h ${size} -o ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        COMMENT "Drawing the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()

add_custom_target(tarvelin_desktop_files ALL DEPENDS ${compressed} ${icon_pngs})

set(share ${CMAKE_INSTALL_DATADIR})
install(FILES ${TARVELIN_PACKAGE_SOURCE}/${TARVELIN_APP_ID}.desktop DESTINATION ${share}/applications)
install(FILES ${TARVELIN_PACKAGE_BUILD}/${TARVELIN_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)
install(FILES ${icon_svg} DESTINATION ${share}/icons/hicolor/scalable/apps)
install(DIRECTORY ${TARVELIN_PACKAGE_BUILD}/icons/ DESTINATION ${share}/icons)
install(FILES ${TARVELIN_PACKAGE_BUILD}/man/tarvelin.1.gz
              ${TARVELIN_PACKAGE_BUILD}/man/tarvelin-report.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARVELIN_PACKAGE_SOURCE}/completion/tarvelin-report
        DESTINATION ${share}/bash-completion/completions)
install(FILES ${TARVELIN_PACKAGE_SOURCE}/copyright ${TARVELIN_PACKAGE_BUILD}/changelog.gz
        DESTINATION ${share}/doc/tarvelin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VENDOR Brevand)
set(CPACK_PACKAGE_CONTACT ${TARVELIN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "port usage reports for a voice-messaging server")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvelin shows administrators of a voice-messaging server how the server's
telephony ports were used on one chosen day: ports free and busy minute by
minute, calls of each type per port, seconds per port and call type, and calls
started per minute. It reads the server's port activity over ODBC, or from a
local backup copy, and shows each report as a zoomable, printable chart with a
summary grid that saves as CSV. Its windows are in English, German and
Japanese.
.
The command tarvelin-report writes the same reports from scripts, without a
desktop.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVELIN_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Linked libraries come from dpkg-shlibdeps; the database drivers and the ODBC driver
# manager are loaded by name at run time, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-odbc, unixodbc")
# Qt's own dialogs (file, print) in German and Japanese; the program runs without them.
# The CJK font shows Japanese windows and port names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
include(CPack)
