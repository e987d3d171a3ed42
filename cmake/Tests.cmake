# Test helpers shared by every preset. On the Windows presets every test runs under
# Wine through CMAKE_CROSSCOMPILING_EMULATOR and needs the WINE fixture, which starts
# one persistent wineserver (and creates the prefix on first use).
include(CTest)

function(pernoval_wine_fixture)
  # Tests belong to their folder, so one global flag keeps the fixture to a single pair.
  get_property(done GLOBAL PROPERTY PERNOVAL_WINE_FIXTURE)
  if(WIN32 AND NOT done)
    set_property(GLOBAL PROPERTY PERNOVAL_WINE_FIXTURE ON)
    add_test(NAME wine_setup COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/wine-setup.sh)
    set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP WINE TIMEOUT 300)
    add_test(NAME wine_cleanup COMMAND wineserver -k)
    set_tests_properties(wine_cleanup PROPERTIES FIXTURES_CLEANUP WINE)
    if(DEFINED ENV{WINEPREFIX})
      set_tests_properties(wine_cleanup PROPERTIES ENVIRONMENT "WINEPREFIX=$ENV{WINEPREFIX}")
    else()
      set_tests_properties(wine_cleanup PROPERTIES
        ENVIRONMENT "WINEPREFIX=${PROJECT_SOURCE_DIR}/build/wineprefix")
    endif()
  endif()
endfunction()

# pernoval_gtest(<name> SOURCES ... LIBS ... [LABELS ...])
# Builds a GoogleTest program into <build>/tests and registers each of its tests.
function(pernoval_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PERNOVAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PERNOVAL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set(props TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(WIN32)
    pernoval_wine_fixture()
    list(APPEND props FIXTURES_REQUIRED WINE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests PROPERTIES ${props})
endfunction()
