# sqlite3.dll for the Windows builds, compiled from the SQLite amalgamation that
# scripts/setup.sh fetches, checks and unpacks into build/_deps/sqlite3 (pinned in
# cmake/sqlite-amalgamation.txt). It lands beside moxilend.exe in bin/, where the viewer
# loads it; the Linux builds use the system's libsqlite3.so.0 instead.
set(PERNOVAL_SQLITE_AMALGAMATION_DIR "${PROJECT_SOURCE_DIR}/build/_deps/sqlite3" CACHE PATH
  "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h) for sqlite3.dll")

foreach(file sqlite3.c sqlite3.h)
  if(NOT EXISTS "${PERNOVAL_SQLITE_AMALGAMATION_DIR}/${file}")
    message(FATAL_ERROR
      "The SQLite amalgamation is missing: no ${file} in ${PERNOVAL_SQLITE_AMALGAMATION_DIR}.\n"
      "The Windows builds compile sqlite3.dll from it. Run `bash scripts/setup.sh`, which "
      "fetches the pinned, checksum-verified amalgamation, or set "
      "PERNOVAL_SQLITE_AMALGAMATION_DIR to a folder that holds it.")
  endif()
endforeach()

add_library(sqlite3 SHARED "${PERNOVAL_SQLITE_AMALGAMATION_DIR}/sqlite3.c")
set_target_properties(sqlite3 PROPERTIES
  PREFIX "" OUTPUT_NAME sqlite3
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin"
  # The import library is not needed: the viewer loads the DLL by name.
  ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
# The library's defaults (thread-safe, serialized), without loadable extensions; the
# functions exported as sqlite3.h declares them.
target_compile_definitions(sqlite3 PRIVATE
  "SQLITE_API=__declspec(dllexport)" SQLITE_OMIT_LOAD_EXTENSION)
# Foreign code: built as it comes, without the project's warning options.
target_compile_options(sqlite3 PRIVATE -w)
# No MinGW run-time DLL beside it.
target_link_options(sqlite3 PRIVATE -static-libgcc)
