# The built program run by the suites that drive it as a whole: to its end (`program_run.hpp`),
# or started on a test desktop with a home of its own and commanded from its command line.
find_package(Qt6 REQUIRED COMPONENTS Core)
add_library(KelvaneTestProgram STATIC ${CMAKE_CURRENT_LIST_DIR}/kelvane_instance.cpp)
target_include_directories(KelvaneTestProgram PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KelvaneTestProgram PUBLIC Qt6::Core)
