# Headless KWin and GNOME Shell with two virtual outputs each, on private buses, with Qt windows
# on Wayland (a small client program) and a tool that turns KWin's outputs off and on through
# its output management protocol. Defined only where the Wayland client library, its scanner
# and Plasma's protocols are installed. GNOME Shell needs nothing built: its extension is written
# by the agent library, its monitors are set with gdbus.
find_package(PkgConfig REQUIRED)
find_package(Qt6 6.2 REQUIRED COMPONENTS Core DBus Widgets)
pkg_check_modules(KELVANE_WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
find_program(KELVANE_WAYLAND_SCANNER wayland-scanner)
find_path(KELVANE_PLASMA_PROTOCOLS kde-output-management-v2.xml
  PATHS /usr/share/plasma-wayland-protocols)
if(NOT KELVANE_WAYLAND_CLIENT_FOUND OR NOT KELVANE_WAYLAND_SCANNER OR NOT KELVANE_PLASMA_PROTOCOLS)
  return()
endif()

set(kelvane_protocol_sources)
foreach(protocol kde-output-device-v2 kde-output-management-v2)
  set(xml ${KELVANE_PLASMA_PROTOCOLS}/${protocol}.xml)
  add_custom_command(
    OUTPUT ${protocol}-client-protocol.h ${protocol}-protocol.c
    COMMAND ${KELVANE_WAYLAND_SCANNER} client-header ${xml} ${protocol}-client-protocol.h
    COMMAND ${KELVANE_WAYLAND_SCANNER} private-code ${xml} ${protocol}-protocol.c
    DEPENDS ${xml} VERBATIM)
  list(APPEND kelvane_protocol_sources ${CMAKE_CURRENT_BINARY_DIR}/${protocol}-protocol.c)
endforeach()
# The generated code is compiled through kwin_output_protocols.cpp.
set_source_files_properties(${kelvane_protocol_sources} PROPERTIES HEADER_FILE_ONLY ON)
add_executable(kelvane_kwin_output ${CMAKE_CURRENT_LIST_DIR}/kwin_output_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kwin_output_protocols.cpp ${kelvane_protocol_sources})
# The scanner's C is read as a system header's: its casts are C's, which the C++ warnings (and
# clang-tidy, which reports a warning made an error wherever it is) would otherwise refuse.
target_include_directories(kelvane_kwin_output SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(kelvane_kwin_output PRIVATE PkgConfig::KELVANE_WAYLAND_CLIENT)

add_executable(kelvane_wayland_test_client ${CMAKE_CURRENT_LIST_DIR}/wayland_test_client.cpp)
target_link_libraries(kelvane_wayland_test_client PRIVATE Qt6::Widgets)

add_library(KelvaneTestCompositors STATIC ${CMAKE_CURRENT_LIST_DIR}/headless_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kwin_session.cpp ${CMAKE_CURRENT_LIST_DIR}/gnome_session.cpp)
target_include_directories(KelvaneTestCompositors PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KelvaneTestCompositors PUBLIC KelvaneAgent KelvaneTestBus Qt6::DBus)
# The Debian 13 root the newer KWin and GNOME Shell run from (scripts/debian-root, which
# scripts/setup runs); none inside that root itself, whose own compositors are the machine's.
if(EXISTS /etc/kelvane-root)
  set(kelvane_default_root "")
else()
  set(kelvane_default_root "${PROJECT_SOURCE_DIR}/build/roots/trixie")
endif()
set(KELVANE_DEBIAN_ROOT "${kelvane_default_root}" CACHE PATH
  "The Debian 13 root the newer desktops' suites run in; empty: none")
target_compile_definitions(KelvaneTestCompositors PRIVATE
  KELVANE_DEBIAN_ROOT="${KELVANE_DEBIAN_ROOT}"
  KELVANE_IN_DEBIAN_ROOT="${PROJECT_SOURCE_DIR}/scripts/in-debian-root"
  KELVANE_KWIN_OUTPUT_TOOL="$<TARGET_FILE:kelvane_kwin_output>"
  KELVANE_WAYLAND_TEST_CLIENT="$<TARGET_FILE:kelvane_wayland_test_client>")
add_dependencies(KelvaneTestCompositors kelvane_kwin_output kelvane_wayland_test_client)
