# The Linux viewer 4.72: the quote store, the two quote windows and the main window in
# libraries (the main window's module holds the program's range marker), and the program
# moxilend on the GTK widgetset.
add_library(pernoval_viewer_472_model STATIC ${CMAKE_CURRENT_LIST_DIR}/zitate_server.cpp)
target_link_libraries(pernoval_viewer_472_model PUBLIC pernoval_viewer_engine pernoval_shared
  pernoval_platform)

add_library(pernoval_viewer_472 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spruch_anz_memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spruch_anz_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moxilend_main.cpp)
target_link_libraries(pernoval_viewer_472 PUBLIC pernoval_viewer_472_model
  pernoval_viewer_windows pernoval_viewer_forms pernoval_shared)

if(TARGET pernoval_ui_gtk)
  add_executable(moxilend ${CMAKE_CURRENT_LIST_DIR}/moxilend472.cpp)
  target_link_libraries(moxilend PRIVATE pernoval_viewer_472 pernoval_ui_gtk)
endif()
