# The private X desktop: the session library and the client-window program it starts, for every
# suite or benchmark that needs a real X server, and the GoogleTest fixture over it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KELVANE_TEST_XCB REQUIRED IMPORTED_TARGET xcb xcb-randr xcb-ewmh xcb-icccm)

add_executable(kelvane_x11_test_client ${CMAKE_CURRENT_LIST_DIR}/x11_test_client.cpp)
target_link_libraries(kelvane_x11_test_client PRIVATE PkgConfig::KELVANE_TEST_XCB)

add_library(KelvaneTestX11Desktop STATIC ${CMAKE_CURRENT_LIST_DIR}/x11_test_session.cpp)
target_include_directories(KelvaneTestX11Desktop PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KelvaneTestX11Desktop PUBLIC KelvaneTestProcesses PkgConfig::KELVANE_TEST_XCB)
target_compile_definitions(KelvaneTestX11Desktop
  PRIVATE KELVANE_X11_TEST_CLIENT="$<TARGET_FILE:kelvane_x11_test_client>")
add_dependencies(KelvaneTestX11Desktop kelvane_x11_test_client)

if(TARGET KelvaneTestRequirements)
  add_library(KelvaneTestX11Fixture INTERFACE)
  target_link_libraries(KelvaneTestX11Fixture INTERFACE KelvaneTestX11Desktop
    KelvaneTestRequirements)
endif()
