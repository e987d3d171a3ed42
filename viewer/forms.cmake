# The windows that every edition of the viewer shares: the number chooser, the routines
# that show messages and the base of the main windows (menu, exit question, about box).
add_library(pernoval_viewer_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/box2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_base.cpp)
target_include_directories(pernoval_viewer_forms PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pernoval_viewer_forms PUBLIC pernoval_ui)

# The quote window bases that the editions' quote windows are built on, and the main
# window of the editions that drive a quote store.
add_library(pernoval_viewer_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quote_window_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_main_window.cpp)
target_link_libraries(pernoval_viewer_windows PUBLIC pernoval_viewer_forms pernoval_viewer_engine
  pernoval_shared)

# The quote window and the main window of edition 4.81, and the program Moxilend itself
# (Windows only: a GUI program on the Win32 widgetset).
add_library(pernoval_viewer_481 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spruch_memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moxilend_main.cpp)
target_link_libraries(pernoval_viewer_481 PUBLIC pernoval_viewer_windows pernoval_viewer_model
  pernoval_shared)
if(WIN32 AND TARGET pernoval_ui_win32)
  add_executable(moxilend WIN32
    ${CMAKE_CURRENT_LIST_DIR}/moxilend.cpp ${CMAKE_CURRENT_LIST_DIR}/moxilend.rc)
  target_link_libraries(moxilend PRIVATE pernoval_viewer_481 pernoval_ui_win32)
  target_link_options(moxilend PRIVATE -mwindows)
endif()
