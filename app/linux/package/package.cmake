# Kelvane as a Debian package (make package): the files a desktop install carries beside the
# program and its desktop entry (the icon in the hicolor sizes, the AppStream metainfo, the
# manual page made from --help, the copyright and the changelog) and CPack's DEB generator over
# every install rule (Kelvane and kelvanectl in the binary folder). CPack rather than debian/ and dpkg-buildpackage: the install rules are
# already CMake's and the suites test this very build, which a second build under debhelper would
# not be; CPack still asks dpkg-shlibdeps for the dependencies.
set(KELVANE_PACKAGE_NAME kelvane)
set(KELVANE_MAINTAINER "The Kelvane developers <packages@kelvane.io>")
# The licence's SPDX name, for the metainfo; the text is in copyright.
set(KELVANE_LICENSE "LicenseRef-proprietary")
# The project's web page, for software centres: the domain the ids and the maintainer's address
# are made from.
set(KELVANE_HOMEPAGE "https://kelvane.io/" CACHE STRING "The project's web page, for the metainfo")
# Where the screenshots that `make screenshots` writes are published for software centres.
set(KELVANE_SCREENSHOT_URL "https://kelvane.io/screenshots/${PROJECT_VERSION}" CACHE STRING
    "Web folder holding the PNG files of make screenshots, for the metainfo")

set(package_source ${CMAKE_CURRENT_LIST_DIR})
set(package_build ${CMAKE_CURRENT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${package_build})
# The release date as Debian's changelog writes it, and as the epoch help2man dates the page by.
execute_process(COMMAND date -u -R -d "${KELVANE_RELEASE_DATE} 00:00"
  OUTPUT_VARIABLE KELVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${KELVANE_RELEASE_DATE} 00:00"
  OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The icon at the sizes desktops ask for, beside the scalable one.
find_program(KELVANE_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${CMAKE_CURRENT_SOURCE_DIR}/linux/icons/io.kelvane.Kelvane.svg)
set(package_outputs)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png ${package_build}/icons/${size}x${size}/io.kelvane.Kelvane.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_build}/icons/${size}x${size}
    COMMAND ${KELVANE_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND package_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The metainfo, with the screenshots of `make screenshots` (file name and caption).
set(screenshots
  "menu-open.png|The tray menu: save and restore, snapshots, automatic restoring and the login item"
  "welcome-granted.png|The welcome window once Kelvane can read and move the windows"
  "welcome-waiting.png|The welcome window saying what Kelvane needs from the desktop"
  "welcome-gnome-install.png|On GNOME, the welcome window offers its Shell extension")
set(KELVANE_METAINFO_SCREENSHOTS "")
set(screenshot_type " type=\"default\"")
foreach(shot IN LISTS screenshots)
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 file)
  list(GET shot 1 caption)
  string(APPEND KELVANE_METAINFO_SCREENSHOTS
    "    <screenshot${screenshot_type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image>${KELVANE_SCREENSHOT_URL}/${file}</image>\n"
    "    </screenshot>\n")
  set(screenshot_type "")
endforeach()
string(STRIP "${KELVANE_METAINFO_SCREENSHOTS}" KELVANE_METAINFO_SCREENSHOTS)
set(KELVANE_METAINFO_SCREENSHOTS "    ${KELVANE_METAINFO_SCREENSHOTS}")
set(KELVANE_METAINFO ${package_build}/io.kelvane.Kelvane.metainfo.xml)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/io.kelvane.Kelvane.metainfo.xml.in
  ${KELVANE_METAINFO} @ONLY)
install(FILES ${KELVANE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages of Kelvane and kelvanectl, each from the built program's --help, compressed
# as Debian's policy wants.
find_program(KELVANE_HELP2MAN help2man REQUIRED)
foreach(program IN ITEMS Kelvane kelvanectl)
  set(page ${package_build}/${program}.1)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
            -DINCLUDE=${package_source}/${program}.h2m -DOUTPUT=${page}
            -DHELP2MAN=${KELVANE_HELP2MAN} -DEPOCH=${release_epoch}
            -P ${package_source}/manual_page.cmake
    COMMAND gzip -9nkf ${page}
    DEPENDS ${program} ${package_source}/${program}.h2m ${package_source}/manual_page.cmake
    VERBATIM)
  list(APPEND package_outputs ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(KELVANE_MANUAL_PAGE ${package_build}/Kelvane.1)
set(KELVANE_COMMAND_LINE_MANUAL_PAGE ${package_build}/kelvanectl.1)

# The copyright and the changelog, where Debian keeps them (named after the package).
configure_file(${package_source}/changelog.in ${package_build}/changelog @ONLY)
add_custom_command(OUTPUT ${package_build}/changelog.gz
  COMMAND gzip -9nkf ${package_build}/changelog
  DEPENDS ${package_build}/changelog VERBATIM)
list(APPEND package_outputs ${package_build}/changelog.gz)
install(FILES ${package_source}/copyright ${package_build}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KELVANE_PACKAGE_NAME})
install(FILES ${package_source}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${KELVANE_PACKAGE_NAME})

add_custom_target(KelvanePackageFiles ALL DEPENDS ${package_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KELVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELVANE_MAINTAINER})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps windows where you put them when displays come and go")
set(CPACK_PACKAGE_DESCRIPTION [=[
Kelvane records the place and size of every ordinary window, once for each
arrangement of displays. After a wake, a reconnected monitor or a
rearrangement it waits for the displays to settle, moves every window back and
checks a few seconds later that they arrived. It keeps named snapshots and
takes commands from the command line.

It runs in the tray on X11 desktops with an EWMH window manager, and under
Wayland on KDE Plasma and GNOME. It has no network access and no account, and
stores no window titles.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from the binaries; Qt's Wayland platform plugin is loaded at run time, so
# no binary names it, and a Wayland session without it falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)

# What the package checks in tests/package read.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
  OUTPUT_STRIP_TRAILING_WHITESPACE)
set(KELVANE_DEB
  ${CPACK_PACKAGE_DIRECTORY}/${KELVANE_PACKAGE_NAME}_${PROJECT_VERSION}_${deb_architecture}.deb
  CACHE INTERNAL "The package make package writes")
set(KELVANE_METAINFO ${KELVANE_METAINFO} CACHE INTERNAL "The metainfo file the build writes")
set(KELVANE_MANUAL_PAGE ${KELVANE_MANUAL_PAGE} CACHE INTERNAL "The manual page the build writes")
set(KELVANE_COMMAND_LINE_MANUAL_PAGE ${KELVANE_COMMAND_LINE_MANUAL_PAGE} CACHE INTERNAL
  "kelvanectl's manual page the build writes")
