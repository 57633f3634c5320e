# Dozizi.cmake — the two helpers every folder uses.
#
# dozizi_library(NAME name [QT] [SOURCES ...] [DEPS ...])
#   One static library per source folder. Without SOURCES it takes the folder's *.cpp (not its
#   subfolders). QT links Qt Widgets (only ui/ folders and the Qt side of the seam may).
# dozizi_tests(NAME name [QT] [SOURCES ...] DEPS ...)
#   One GoogleTest binary per test folder, registered with ctest as ONE entry (the binary runs once per
#   build, not once per test); each test sets its own temporary program folder. QT gives the binary a
#   main() that creates a QApplication (offscreen platform), for tests that drive real widgets.
#   With DOZIZI_UNITY (on by default) the test sources are compiled in batches: each batch is one
#   generated file that includes up to DOZIZI_UNITY_BATCH sources (the batches of a group filled
#   evenly), so GoogleTest's headers and their templates are compiled once per batch instead of once
#   per file.
#   Sources in one batch share a translation unit: helpers in anonymous namespaces must not clash. A test
#   source whose helpers would clash with another's puts them in a namespace of its own, named after the
#   file (e.g. dozizi::common::rowid_test).
#   Only sources with the same file-level `using namespace` lines share a batch (re-run cmake after
#   adding one); every source listed in DOZIZI_UNITY_ALONE below is compiled alone.
#
# DOZIZI_WARNINGS holds the warning options of every target of ours; DOZIZI_WERROR (on in CI) makes
# them errors.

set(DOZIZI_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Some classes give the name of a base's virtual routine to a routine of their own with another
  # meaning (as GCC's -Wall allows); clang would warn of the hidden overload.
  list(APPEND DOZIZI_WARNINGS -Wno-overloaded-virtual)
endif()
if(DOZIZI_WERROR)
  list(APPEND DOZIZI_WARNINGS -Werror)
endif()

# The standard headers most library sources include, compiled once per build into a precompiled header
# that every library, the benchmarks and the test helper libraries reuse (each batch or source then
# loads them instead of parsing them again: about a third less compile time for a typical library
# batch). Every library is compiled with -fPIC, as most already are through Qt's Gui module, so that
# one header serves them all; a precompiled header must be built with the options of its users.
set(DOZIZI_LIB_PCH_HEADERS <algorithm> <any> <array> <charconv> <cmath> <cstdint> <cstdio> <cstring>
    <exception> <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <stdexcept> <string>
    <string_view> <system_error> <unordered_map> <utility> <variant> <vector>)
# The Qt Widgets headers most windows include, precompiled with the standard ones for the Qt libraries
# (QT libraries, the program and the test binaries with a Qt main): Qt's headers cost a Qt source more
# than its own code.
set(DOZIZI_QT_PCH_HEADERS <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QFont>
    <QGridLayout> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPlainTextEdit> <QPointer>
    <QPushButton> <QTableView> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)
if(DOZIZI_LIB_PCH)
  set(_dozizi_lib_pch_source ${CMAKE_BINARY_DIR}/dozizi_lib_pch.cpp)
  if(NOT EXISTS ${_dozizi_lib_pch_source})
    file(WRITE ${_dozizi_lib_pch_source} "// Compiles the libraries' shared precompiled header (cmake/Dozizi.cmake).\n")
  endif()
  add_library(dozizi_lib_pch OBJECT ${_dozizi_lib_pch_source})
  target_compile_options(dozizi_lib_pch PRIVATE ${DOZIZI_WARNINGS} -fPIC)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(dozizi_lib_pch PRIVATE -Xclang -fno-pch-timestamp)   # lets ccache cache its users
  endif()
  target_precompile_headers(dozizi_lib_pch PRIVATE ${DOZIZI_LIB_PCH_HEADERS})

  add_library(dozizi_lib_qt_pch OBJECT ${_dozizi_lib_pch_source})
  target_link_libraries(dozizi_lib_qt_pch PRIVATE Qt6::Widgets)
  target_compile_options(dozizi_lib_qt_pch PRIVATE ${DOZIZI_WARNINGS} -fPIC)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(dozizi_lib_qt_pch PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  target_precompile_headers(dozizi_lib_qt_pch PRIVATE ${DOZIZI_LIB_PCH_HEADERS} ${DOZIZI_QT_PCH_HEADERS})
endif()

# Gives a target of ours that is compiled with the libraries' options the libraries' precompiled header
# (QT: the one with Qt Widgets; the target must link Qt6::Widgets).
function(dozizi_use_lib_pch target)
  cmake_parse_arguments(A "QT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -fPIC)
  if(NOT DOZIZI_LIB_PCH)
    return()
  endif()
  if(A_QT)
    target_precompile_headers(${target} REUSE_FROM dozizi_lib_qt_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM dozizi_lib_pch)
  endif()
endfunction()

# Sources whose file-level helpers clash with another source's (paths from the checkout's root).
set(DOZIZI_UNITY_ALONE
  src/framework/gaugewindow.cpp   # its Factory() clashes with explorer.cpp's
  src/platform/db/query.cpp       # a class with anonymous-namespace members: -Wsubobject-linkage when included
  src/model/levels/vlastnostiurovni.cpp   # its one-letter field kinds (I, R, S, B) would clash
  bench/paradox_bench.cpp          # benchmarks batched in CI whose constants or helper types clash
  bench/rowview_bench.cpp
  bench/samosttabulky_bench.cpp
)

# Replaces the sources in the list named VAR by generated batch files (plus the sources that must be
# compiled alone). The batch files include the sources by paths relative to themselves, so that they
# are the same in every clone and a kept ccache still serves them.
function(_dozizi_unity_batches name var size even)
  # Sources are grouped by the `using namespace` lines they have at file level: sources with the same
  # lines (most have none) share batches, since in one translation unit each then sees only the using
  # directives it has itself.
  set(alone)
  set(groups)
  foreach(src IN LISTS ${var})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT src MATCHES "\\.cpp$" OR NOT EXISTS ${src})
      list(APPEND alone ${src})   # headers and generated files stay as they are
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST DOZIZI_UNITY_ALONE)
      list(APPEND alone ${src})
      continue()
    endif()
    file(STRINGS ${src} usings REGEX "^using namespace [A-Za-z_:]+;")
    list(SORT usings)
    string(MD5 key "${usings}")
    if(NOT key IN_LIST groups)
      list(APPEND groups ${key})
      set(group_${key})
    endif()
    list(APPEND group_${key} ${src})
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(result ${alone})
  set(index 0)
  foreach(key IN LISTS groups)
    list(LENGTH group_${key} count)
    if(count LESS 2)
      list(APPEND result ${group_${key}})
      continue()
    endif()
    # EVEN: as few batches as SIZE allows, filled evenly (20 sources give two of 10, not 16 and 4);
    # otherwise batches of SIZE and the rest.
    set(per_batch ${size})
    if(even)
      math(EXPR batches "(${count} + ${size} - 1) / ${size}")
      math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
    endif()
    set(content "")
    set(used 0)
    foreach(src IN LISTS group_${key})
      file(RELATIVE_PATH rel ${dir} ${src})
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR used "${used} + 1")
      if(used EQUAL per_batch)
        set(out ${dir}/${name}_${index}.cpp)
        file(CONFIGURE OUTPUT ${out} CONTENT "// Generated by cmake/Dozizi.cmake (DOZIZI_UNITY).\n${content}" @ONLY)
        list(APPEND result ${out})
        math(EXPR index "${index} + 1")
        set(content "")
        set(used 0)
      endif()
    endforeach()
    if(used GREATER 0)
      set(out ${dir}/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${out} CONTENT "// Generated by cmake/Dozizi.cmake (DOZIZI_UNITY).\n${content}" @ONLY)
      list(APPEND result ${out})
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# Libraries compiled at -O1 in the sanitizer build, whose other code stays unoptimised: the data layer
# runs under nearly every test, and unoptimised, every small standard routine it uses (variant, string,
# vector) is a call of its own, instrumented. At -O1 the store tests run in about half the time, and
# this library compiles in about the same time as before (most libraries take two to four times as
# long, which a cold CI run cannot afford). A precompiled header must match the optimisation of its
# users, so these parse their headers themselves.
set(DOZIZI_SANITIZE_OPTIMISED_LIBS dozizi_platform_db)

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
  if(DOZIZI_UNITY_LIBS)
    _dozizi_unity_batches(${A_NAME} A_SOURCES ${DOZIZI_UNITY_LIBS_BATCH} FALSE)
  endif()
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${A_NAME} PRIVATE ${DOZIZI_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  if(A_QT)
    target_link_libraries(${A_NAME} PUBLIC Qt6::Widgets)
    dozizi_use_lib_pch(${A_NAME} QT)
  else()
    dozizi_use_lib_pch(${A_NAME})
  endif()
  if(DOZIZI_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug" AND A_NAME IN_LIST DOZIZI_SANITIZE_OPTIMISED_LIBS)
    target_compile_options(${A_NAME} PRIVATE -O1)
    set_target_properties(${A_NAME} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Rough seconds each of the long-running test binaries takes under the sanitizers (measured alone on
# one core of a busy machine; only their order matters). ctest starts the costliest first, so that on
# two cores no long binary is left to run alone at the end. A binary not listed counts as cost 0 and
# starts last: list every binary that takes more than a few seconds.
set(DOZIZI_TEST_COSTS dozizi_app_tests=300 dozizi_stores_vuz_tests=154 dozizi_platform_db_tests=129
    dozizi_reports_tests=65 dozizi_forestunit_tests=50 dozizi_app_ui_tests=45 dozizi_platform_sheet_tests=20
    dozizi_model_tests=18 dozizi_stores_sql_tests=15 dozizi_framework_tests=11 dozizi_common_tests=10
    dozizi_rowview_tests=10 dozizi_stores_sql_ui_tests=8 dozizi_stats_tests=8 dozizi_platform_ui_tests=3)
# The longest binaries run as several ctest entries, each a share of their tests (GoogleTest's shards:
# every test runs in exactly one share), so that on two cores no binary alone sets the length of the
# test phase; each share counts the binary's cost divided among them.
set(DOZIZI_TEST_SHARDS dozizi_app_tests=4 dozizi_stores_vuz_tests=2 dozizi_platform_db_tests=2)

# The number a list of "binary=number" entries (DOZIZI_TEST_COSTS, DOZIZI_TEST_SHARDS) gives the
# binary, or the default.
function(_dozizi_test_setting list name default out)
  set(value ${default})
  foreach(entry IN LISTS ${list})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(value ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(dozizi_tests)
  cmake_parse_arguments(A "QT" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()   # no test of this folder has landed yet
  endif()
  if(DOZIZI_UNITY)
    _dozizi_unity_batches(${A_NAME} A_SOURCES ${DOZIZI_UNITY_BATCH} TRUE)
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${DOZIZI_WARNINGS} ${DOZIZI_TEST_COMPILE_OPTIONS})
  # The shared header is compiled with -fPIC, as Qt asks of the binaries that link it; every test
  # source is compiled so, to match it.
  target_compile_options(${A_NAME} PRIVATE -fPIC)
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} dozizi_test_support GTest::gtest GTest::gmock)
  if(A_QT)
    target_link_libraries(${A_NAME} PRIVATE dozizi_test_qt_main)
    target_precompile_headers(${A_NAME} REUSE_FROM dozizi_test_qt_pch)
  else()
    target_link_libraries(${A_NAME} PRIVATE dozizi_test_main)
    target_precompile_headers(${A_NAME} REUSE_FROM dozizi_test_pch)
  endif()
  # One ctest entry per binary, or per share of a binary listed in DOZIZI_TEST_SHARDS. --gtest_brief=1
  # prints failures in full; the test main then adds one line per passed or skipped test, so that
  # `ctest -V` names every test without a RUN/OK pair each.
  _dozizi_test_setting(DOZIZI_TEST_COSTS ${A_NAME} 0 cost)
  _dozizi_test_setting(DOZIZI_TEST_SHARDS ${A_NAME} 1 shards)
  if(shards GREATER 1)
    math(EXPR last "${shards} - 1")
    math(EXPR share_cost "${cost} / ${shards}")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(test_name ${A_NAME}_${number}of${shards})
      add_test(NAME ${test_name} COMMAND ${A_NAME} --gtest_brief=1)
      set_tests_properties(${test_name} PROPERTIES COST ${share_cost} ENVIRONMENT
                           "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    add_test(NAME ${A_NAME} COMMAND ${A_NAME} --gtest_brief=1)
    set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST ${cost})
  endif()
endfunction()
