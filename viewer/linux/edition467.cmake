# The Linux viewer 4.67: its quote logic, its two one-quote windows and its main window
# in a library (tested on the headless widgetset), and the program moxilend467 on the
# GTK widgetset.
add_library(pernoval_viewer_467 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/e467_quote_logic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/e467_spruch_anz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/e467_moxilend_main.cpp)
target_include_directories(pernoval_viewer_467 PUBLIC ${PROJECT_SOURCE_DIR})
# The quote folder is looked up as in edition 4.72.
target_link_libraries(pernoval_viewer_467 PUBLIC pernoval_viewer_windows pernoval_viewer_forms
  pernoval_viewer_472_model pernoval_viewer_engine pernoval_shared
  pernoval_platform)

if(TARGET pernoval_ui_gtk)
  add_executable(moxilend467 ${CMAKE_CURRENT_LIST_DIR}/e467_moxilend.cpp)
  target_link_libraries(moxilend467 PRIVATE pernoval_viewer_467 pernoval_ui_gtk)
endif()
