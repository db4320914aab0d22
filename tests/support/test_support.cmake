# The shared test infrastructure, one target per area, linked by the suites and benchmarks that
# use it (no suite compiles another's files):
#   KelvaneTestSupport       failure printers for the core's records, the engine's test access
#   KelvaneTestProcesses     child processes for the test desktops, and the tools they run
#   KelvaneTestRequirements  the one rule for a missing tool or capability (GoogleTest suites)
#   KelvaneTestProgram       the built program with a home of its own, and its command line
#   KelvaneTestX11Desktop    a private X desktop; KelvaneTestX11Fixture, its GoogleTest fixture
#   KelvaneTestBus           a private session bus and a scripted compositor agent on it
#   KelvaneTestCompositors   headless KWin and GNOME Shell, with their helper programs
# Included by tests/ and bench/; defines each target once, where its platform has it.
include_guard(GLOBAL)

add_library(KelvaneTestSupport STATIC ${CMAKE_CURRENT_LIST_DIR}/engine_test_access.cpp)
target_include_directories(KelvaneTestSupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The engine's private state, seen by the test access alone.
target_include_directories(KelvaneTestSupport PRIVATE ${PROJECT_SOURCE_DIR}/core/src)
target_link_libraries(KelvaneTestSupport PUBLIC KelvaneCore)

add_library(KelvaneTestProcesses STATIC ${CMAKE_CURRENT_LIST_DIR}/processes/test_processes.cpp)
target_include_directories(KelvaneTestProcesses PUBLIC ${CMAKE_CURRENT_LIST_DIR}/processes)

include(${CMAKE_CURRENT_LIST_DIR}/requirements/requirements.cmake)
if(TARGET Kelvane)
  include(${CMAKE_CURRENT_LIST_DIR}/program/program.cmake)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/x11/x11_desktop.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/bus/bus.cmake)
endif()
if(TARGET KelvaneAgent)
  include(${CMAKE_CURRENT_LIST_DIR}/compositors/compositors.cmake)
endif()
