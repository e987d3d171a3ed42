# The quote engine that every edition's quote store is built on.
add_library(pernoval_viewer_engine STATIC ${CMAKE_CURRENT_LIST_DIR}/quote_engine.cpp)
target_include_directories(pernoval_viewer_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pernoval_viewer_engine PUBLIC pernoval_shared pernoval_platform)

# The model of the viewer 4.81: SQL layer, SQLite helper, locator, quote store and the
# module start-up, on the shared quote engine.
add_library(pernoval_viewer_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sql_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zitate_db.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zitate_server_db.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zitate_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_startup.cpp)
target_include_directories(pernoval_viewer_model PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pernoval_viewer_model PUBLIC pernoval_viewer_engine pernoval_shared
  pernoval_platform)
