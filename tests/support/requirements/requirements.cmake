# The rule for what a test needs from the machine, and the test of that rule: a suite run with
# one tool hidden from PATH fails naming it under CI=true and skips saying so elsewhere.
# GoogleTest suites only: the benchmarks build without it.
if(NOT TARGET GTest::gtest)
  return()
endif()

add_library(KelvaneTestRequirements STATIC ${CMAKE_CURRENT_LIST_DIR}/requirements.cpp)
target_include_directories(KelvaneTestRequirements PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KelvaneTestRequirements PUBLIC KelvaneTestProcesses GTest::gtest)

# kelvane_missing_tool_test(<name> <suite target> <test filter> <tool> <package>): runs those
# tests of the suite with the tool hidden from PATH, once under CI=true and once without.
function(kelvane_missing_tool_test name suite filter tool package)
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/missing_tool_test.sh
            $<TARGET_FILE:${suite}> ${filter} ${tool} ${package})
endfunction()
