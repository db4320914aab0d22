# The reusable X test desktop: the session library and the client-window program it starts.
# Included by every suite or benchmark that needs a real X server; defines its targets once.
if(NOT TARGET KelvaneX11TestSession)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KELVANE_TEST_XCB REQUIRED IMPORTED_TARGET xcb xcb-randr xcb-ewmh xcb-icccm)

  add_executable(kelvane_x11_test_client ${CMAKE_CURRENT_LIST_DIR}/x11_test_client.cpp)
  target_link_libraries(kelvane_x11_test_client PRIVATE PkgConfig::KELVANE_TEST_XCB)

  add_library(KelvaneX11TestSession STATIC ${CMAKE_CURRENT_LIST_DIR}/test_processes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_test_session.cpp)
  target_include_directories(KelvaneX11TestSession PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(KelvaneX11TestSession PUBLIC PkgConfig::KELVANE_TEST_XCB)
  target_compile_definitions(KelvaneX11TestSession
    PRIVATE KELVANE_X11_TEST_CLIENT="$<TARGET_FILE:kelvane_x11_test_client>")
  add_dependencies(KelvaneX11TestSession kelvane_x11_test_client)
endif()
