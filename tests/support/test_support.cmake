# Helpers every suite and benchmark may use: the shared failure printers, the engine's test
# access and running a program to its end (Qt suites). Included by each user; defines its
# target once.
if(NOT TARGET KelvaneTestSupport)
  add_library(KelvaneTestSupport STATIC ${CMAKE_CURRENT_LIST_DIR}/engine_test_access.cpp)
  target_include_directories(KelvaneTestSupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  # The engine's private state, seen by the test access alone.
  target_include_directories(KelvaneTestSupport PRIVATE ${PROJECT_SOURCE_DIR}/core/src)
  target_link_libraries(KelvaneTestSupport PUBLIC KelvaneCore)
endif()
