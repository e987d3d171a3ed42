# The Linux viewer 4.72: the quote store, the two quote windows and the main window in
# libraries (the main window's module holds the program's range marker), and the program
# moxilend on the GTK widgetset.
add_library(pernoval_viewer_472_model STATIC ${CMAKE_CURRENT_LIST_DIR}/zitate_server.cpp)
target_link_libraries(pernoval_viewer_472_model PUBLIC pernoval_viewer_engine pernoval_shared
  pernoval_platform)

add_library(pernoval_viewer_472 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spruch_anz_memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spruch_anz_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moxilend_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_icon.cpp)
target_link_libraries(pernoval_viewer_472 PUBLIC pernoval_viewer_472_model
  pernoval_viewer_windows pernoval_viewer_forms pernoval_shared)

if(TARGET pernoval_ui_gtk)
  # The icon file of edition 4.81, carried in the program as the bytes of its icon file.
  set(e472_icon_source ${CMAKE_CURRENT_BINARY_DIR}/moxilend472_icon.cpp)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/../moxilend.ico e472_icon_hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," e472_icon_bytes "${e472_icon_hex}")
  file(CONFIGURE OUTPUT ${e472_icon_source} CONTENT
    "// Made by the build from viewer/moxilend.ico.\n#include <cstddef>\n\
extern const unsigned char kMoxilendIcon[] = {${e472_icon_bytes}};\n\
extern const std::size_t kMoxilendIconSize = sizeof kMoxilendIcon;\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/../moxilend.ico)

  add_executable(moxilend ${CMAKE_CURRENT_LIST_DIR}/moxilend472.cpp ${e472_icon_source})
  target_link_libraries(moxilend PRIVATE pernoval_viewer_472 pernoval_ui_gtk)
endif()
