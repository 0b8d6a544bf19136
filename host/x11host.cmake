# The host's X11 side: the top-level window that frames an editor, the poll-based run loop
# and window pictures. Kept apart from the host program's own list.
find_package(PkgConfig REQUIRED)
pkg_check_modules(hostxcb REQUIRED IMPORTED_TARGET xcb cairo)

add_library(hostx11 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/pollrunloop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11hostwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11screenshot.cpp
)
target_include_directories(hostx11 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(hostx11 PUBLIC sdklayer PkgConfig::hostxcb)
tovrine_warnings(hostx11)
