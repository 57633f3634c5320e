# Dozizi.cmake — the two helpers every folder uses.
#
# dozizi_library(NAME name [QT] [SOURCES ...] [DEPS ...])
#   One static library per source folder. Without SOURCES it takes the folder's *.cpp (not its
#   subfolders). QT links Qt Widgets (only ui/ folders and the Qt side of the seam may).
# dozizi_tests(NAME name [QT] [SOURCES ...] DEPS ...)
#   One GoogleTest binary per test folder, registered with ctest as ONE entry (the binary runs once per
#   build, not once per test); each test sets its own temporary program folder. QT gives the binary a
#   main() that creates a QApplication (offscreen platform), for tests that drive real widgets.
#
# DOZIZI_WARNINGS holds the warning options of every target of ours; DOZIZI_WERROR (on in CI) makes
# them errors.

set(DOZIZI_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(DOZIZI_WERROR)
  list(APPEND DOZIZI_WARNINGS -Werror)
endif()

function(dozizi_library)
  cmake_parse_arguments(A "QT" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    # A folder whose first file has not landed yet still gives a library to link against.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_empty.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// no sources yet\n")
    endif()
    set(A_SOURCES ${empty})
  endif()
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${A_NAME} PRIVATE ${DOZIZI_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  if(A_QT)
    target_link_libraries(${A_NAME} PUBLIC Qt6::Widgets)
  endif()
endfunction()

function(dozizi_tests)
  cmake_parse_arguments(A "QT" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()   # no test of this folder has landed yet
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${DOZIZI_WARNINGS} ${DOZIZI_TEST_COMPILE_OPTIONS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} dozizi_test_support GTest::gtest GTest::gmock)
  if(A_QT)
    target_link_libraries(${A_NAME} PRIVATE dozizi_test_qt_main)
  else()
    target_link_libraries(${A_NAME} PRIVATE dozizi_test_main)
  endif()
  # One ctest entry per binary. --gtest_brief=1 prints failures in full; the test main then adds one
  # line per passed or skipped test, so that `ctest -V` names every test without a RUN/OK pair each.
  add_test(NAME ${A_NAME} COMMAND ${A_NAME} --gtest_brief=1)
  set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
