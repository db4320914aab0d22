# Helpers every suite and benchmark may use: the shared failure printers, the engine's test
# access and running a program to its end (Qt suites). Included by each user; defines its
# target once.
if(NOT TARGET KelvaneTestSupport)
  add_library(KelvaneTestSupport INTERFACE)
  target_include_directories(KelvaneTestSupport INTERFACE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(KelvaneTestSupport INTERFACE KelvaneCore)
endif()
