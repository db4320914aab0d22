# A private session bus for one test process, and a stand-in for a compositor with Kelvane's
# agent in it on that bus.
find_package(Qt6 6.2 REQUIRED COMPONENTS Core DBus)
add_library(KelvaneTestBus STATIC ${CMAKE_CURRENT_LIST_DIR}/private_bus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scripted_agent.cpp)
set_target_properties(KelvaneTestBus PROPERTIES AUTOMOC ON)
target_include_directories(KelvaneTestBus PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KelvaneTestBus PUBLIC KelvaneTestProcesses Qt6::Core Qt6::DBus)
