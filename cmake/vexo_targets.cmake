# One helper per kind of target. Each is strict about its arguments.
#
#   vexo_add_library(NAME SOURCES ... [INSTALL] [PUBLIC_INCLUDE dir...] [PUBLIC_LINK ...] [PRIVATE_LINK ...] [PUBLIC_DEFINES ...])
#     INSTALL: a library for plug-in authors; `cmake --install` puts it and
#       its headers into the prefix, as vexo::NAME (vexo_install.cmake)
#   vexo_add_plugin(NAME SOURCES ... [LINK ...] [TEST] [EXPORTS symbol ...])
#     (vexo_plugin.cmake) TEST: a plug-in of the tests; it goes to
#       tests/plugins, apart from the deliverables in bin/plugins
#     EXPORTS: C symbols exported beside the entry points
#   vexo_add_program(NAME SOURCES ... [LINK ...])
#   vexo_add_test(NAME SOURCES ... [LINK ...] [LABELS ...] [TIMEOUT s] [NO_GTEST_MAIN] [NO_UNITY] [PER_CASE] [OWN_PROGRAM])
#     LABELS concurrent: the test exercises threads; the ThreadSanitizer stage runs it
#     NO_UNITY: the sources share names in their unnamed namespaces, so they
#       cannot be compiled in one batch (see vexo_add_test)
#     PER_CASE: no test of the whole program; the caller registers each of
#       its cases as a test of its own (cases that set process-wide state)
#     OWN_PROGRAM: a program of its own even where VEXO_TEST_GROUP is set
#   set(VEXO_TEST_GROUP <program>): the tests of the folder that follow share
#     one program (see vexo_add_test)
#   vexo_add_benchmark(NAME SOURCES ... [LINK ...])

function(_vexo_reject_unparsed fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# A test that runs one case of a test program by --gtest_filter fails when
# the filter selects nothing (GoogleTest itself passes then).
set(VEXO_NO_CASE_RAN "\\[  PASSED  \\] 0 tests")

# Static library, compiled with hidden visibility so that every deliverable
# linking it keeps its own private copy. The build options stay out of what
# an installed library hands on.
function(vexo_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 A "INSTALL" "" "SOURCES;PUBLIC_INCLUDE;PUBLIC_LINK;PRIVATE_LINK;PUBLIC_DEFINES")
  _vexo_reject_unparsed(vexo_add_library ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SOURCES)
    message(FATAL_ERROR "vexo_add_library(${name}): SOURCES is required")
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  add_library(vexo::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
  foreach(dir IN LISTS A_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${dir}>)
  endforeach()
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LINK}
    PRIVATE $<BUILD_INTERFACE:vexo::build_options> ${A_PRIVATE_LINK})
  if(A_PUBLIC_DEFINES)
    target_compile_definitions(${name} PUBLIC ${A_PUBLIC_DEFINES})
  endif()
  if(A_INSTALL)
    vexo_install_library(${name} HEADERS ${A_PUBLIC_INCLUDE})
  endif()
endfunction()

# Plug-ins: the one definition of vexo_add_plugin, which the installed
# package gives plug-in authors too; the tree's own settings go in through
# its variables.
include(vexo_plugin)
include(vexo_plugin_description)
set(VEXO_PLUGIN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/plugins)
set(VEXO_TEST_PLUGIN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/plugins)
set(VEXO_PLUGIN_LINK vexo::build_options)
# clang links a sanitizer's runtime into programs only: a sanitized
# plug-in takes the runtime's symbols from the program that loads it.
if(VEXO_SANITIZE OR VEXO_TSAN)
  set(VEXO_PLUGIN_ALLOW_UNDEFINED ON)
else()
  set(VEXO_PLUGIN_ALLOW_UNDEFINED OFF)
endif()

# A test that the plug-ins in bin/plugins and tests/plugins export no defined
# symbol but their entry points and the EXPORTS of their vexo_add_plugin.
# Called once, after every plug-in is defined.
function(vexo_add_plugin_export_check)
  if(NOT VEXO_BUILD_TESTS)
    return()
  endif()
  find_program(VEXO_NM NAMES nm)
  if(NOT VEXO_NM)
    message(WARNING "nm not found: the exported symbols of the plug-ins go unchecked")
    return()
  endif()
  get_property(extras GLOBAL PROPERTY VEXO_PLUGIN_EXTRA_EXPORTS)
  list(JOIN VEXO_PLUGIN_ENTRY_POINTS "," entry_points)
  list(JOIN extras "|" extras)
  add_test(NAME vexo_plugin_exports
    COMMAND ${CMAKE_COMMAND} -DNM=${VEXO_NM} "-DENTRY_POINTS=${entry_points}" "-DEXTRAS=${extras}"
            "-DFOLDERS=${CMAKE_BINARY_DIR}/bin/plugins|${CMAKE_BINARY_DIR}/tests/plugins"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_plugin_exports.cmake)
  set_tests_properties(vexo_plugin_exports PROPERTIES LABELS "unit" TIMEOUT 120)
endfunction()

function(vexo_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;LINK")
  _vexo_reject_unparsed(vexo_add_program ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE vexo::build_options ${A_LINK})
endfunction()

# The test programs share one precompiled header of GoogleTest and the
# standard library, built once per tree by the program vexo_test_pch with the
# tests' own flags. GCC only: clang reads these headers in a quarter of GCC's
# time, a shared header would gain it little.
function(vexo_add_test_pch)
  if(NOT VEXO_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_executable(vexo_test_pch ${PROJECT_SOURCE_DIR}/cmake/test_pch_main.cpp)
  target_link_libraries(vexo_test_pch PRIVATE vexo::build_options GTest::gtest_main GTest::gmock)
  set_target_properties(vexo_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  if(VEXO_PCH_COMPILER_LAUNCHER)
    set_target_properties(vexo_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "${VEXO_PCH_COMPILER_LAUNCHER}")
  endif()
  target_precompile_headers(vexo_test_pch PRIVATE
    <gtest/gtest.h>
    <algorithm> <atomic> <chrono> <condition_variable> <cstdint> <cstdlib> <cstring>
    <functional> <map> <memory> <mutex> <set> <stdexcept> <string> <thread> <utility> <vector>)
endfunction()

# GoogleTest executable run by CTest (one CTest test per executable).
#
# Where a folder sets VEXO_TEST_GROUP, its tests share one program of that
# name (those labelled concurrent one named "<group>_concurrent", which the
# ThreadSanitizer stage builds alone). Each test's sources become an object
# library of the test's name, compiled as its program's were; all are linked
# into the one program, and the test runs only the cases written in its own
# sources, in a process of its own (cmake/test_group_main.cpp). The
# libraries under test are linked once per folder instead of once per test.
# A test keeps a program of its own where it has its own main, registers its
# cases one by one, asks so (OWN_PROGRAM: another test runs its program), or
# where its sources change the whole program (they replace operator new or
# delete, set a sanitizer's default options or define main).
function(vexo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 A "NO_GTEST_MAIN;NO_UNITY;PER_CASE;OWN_PROGRAM" "TIMEOUT" "SOURCES;LINK;LABELS")
  _vexo_reject_unparsed(vexo_add_test ${A_UNPARSED_ARGUMENTS})
  if(NOT VEXO_BUILD_TESTS)
    return()
  endif()
  set(group "")
  if(VEXO_TEST_GROUP AND NOT A_NO_GTEST_MAIN AND NOT A_PER_CASE AND NOT A_OWN_PROGRAM)
    set(group ${VEXO_TEST_GROUP})
    if("concurrent" IN_LIST A_LABELS)
      set(group ${VEXO_TEST_GROUP}_concurrent)
    endif()
    # Sources that change the whole program keep a program of their own.
    foreach(source IN LISTS A_SOURCES)
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      if(EXISTS "${source}")
        file(STRINGS "${source}" whole_program
          REGEX "operator (new|delete)|__(asan|tsan|ubsan|lsan)_default_(options|suppressions)|(^| )main\\(")
        if(whole_program)
          set(group "")
        endif()
      endif()
    endforeach()
  endif()
  if(group)
    add_library(${name} OBJECT ${A_SOURCES})
    # Compiled as a program's sources are (-fPIE, not a library's -fPIC, and
    # what a library hands on to programs only: VEXO_PROGRAM_SOURCES), so
    # that the tests' precompiled header stays valid for them.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF VEXO_PROGRAM_SOURCES ON)
    if(CMAKE_POSITION_INDEPENDENT_CODE)
      target_compile_options(${name} PRIVATE -fPIE)
    endif()
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  # The sources of a test program compile in batches of up to eight: the
  # component and stream templates they share are instantiated once per batch
  # (about a third less compile time for programs of several sources).
  # GCC takes the batched sources for headers and warns about their fixtures in
  # unnamed namespaces (-Wsubobject-linkage); each batch is one program's own.
  if(NOT A_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(group OR A_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE vexo::build_options GTest::gtest GTest::gmock ${A_LINK})
  else()
    target_link_libraries(${name} PRIVATE vexo::build_options GTest::gtest_main GTest::gmock ${A_LINK})
  endif()
  if(NOT group)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
  if(TARGET vexo_test_pch)
    target_precompile_headers(${name} REUSE_FROM vexo_test_pch)
    if(VEXO_PCH_COMPILER_LAUNCHER)
      set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${VEXO_PCH_COMPILER_LAUNCHER}")
    endif()
  endif()
  if(A_PER_CASE)
    return()
  endif()
  if(group)
    _vexo_test_group_add(${group} ${name} sources ${A_SOURCES})
    add_test(NAME ${name} COMMAND ${group} --gtest_brief=1 "--vexo_test_sources=${sources}")
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "unit;${A_LABELS}")
  if("concurrent" IN_LIST A_LABELS)
    if(group)
      add_dependencies(vexo_concurrent_tests ${group})
    else()
      add_dependencies(vexo_concurrent_tests ${name})
    endif()
  endif()
endfunction()

# At the end of the folder: what the folder's CMakeLists made each test
# depend on (add_dependencies: plug-ins, tools), the shared program depends
# on, since an object library's dependencies order only its compiles.
function(_vexo_test_group_finish group)
  get_property(members TARGET ${group} PROPERTY VEXO_TEST_MEMBERS)
  foreach(member IN LISTS members)
    get_property(dependencies TARGET ${member} PROPERTY MANUALLY_ADDED_DEPENDENCIES)
    if(dependencies)
      add_dependencies(${group} ${dependencies})
    endif()
  endforeach()
endfunction()

# Adds the object library of test `name` to the shared program `group`
# (made at the first test) and sets `out_var` to the test's sources, below
# the source tree and separated by commas, as the program's main takes them.
# The test <group>_covers_its_cases fails for any case of the program that
# no test's sources hold (a case written in a header, say), since no test
# would run it, and for a test suite of cases of two tests.
function(_vexo_test_group_add group name out_var)
  if(NOT TARGET ${group})
    add_executable(${group} ${PROJECT_SOURCE_DIR}/cmake/test_group_main.cpp)
    target_link_libraries(${group} PRIVATE vexo::build_options GTest::gtest GTest::gmock)
    set_target_properties(${group} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${group}_covers_its_cases COMMAND ${group}
      "--vexo_test_sources_cover=$<JOIN:$<TARGET_PROPERTY:${group},VEXO_TEST_SOURCES>,|>")
    set(labels unit)
    if(group MATCHES "_concurrent$")
      list(APPEND labels concurrent)
    endif()
    set_tests_properties(${group}_covers_its_cases PROPERTIES TIMEOUT 120 LABELS "${labels}")
    # A deferred call reads its arguments when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vexo_test_group_finish [[${group}]])")
  endif()
  target_link_libraries(${group} PRIVATE ${name})
  set_property(TARGET ${group} APPEND PROPERTY VEXO_TEST_MEMBERS ${name})
  set(sources "")
  foreach(source IN LISTS ARGN)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${source}")
    list(APPEND sources "${source}")
  endforeach()
  list(JOIN sources "," sources)
  set_property(TARGET ${group} APPEND PROPERTY VEXO_TEST_SOURCES "${sources}")
  set(${out_var} "${sources}" PARENT_SCOPE)
endfunction()

# Google Benchmark executable; the test run executes it once, briefly, so it
# never rots, with VEXO_BENCH_SMOKE=1 in its environment (a benchmark may
# pick small sizes then). Full runs use a Release build (see docs/build.md).
function(vexo_add_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;LINK")
  _vexo_reject_unparsed(vexo_add_benchmark ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vexo::build_options benchmark::benchmark ${A_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(VEXO_BUILD_TESTS)
    add_test(NAME smoke_${name} COMMAND ${name} --benchmark_min_time=0.001)
    # The smoke runs take longest in a sanitized tree: a fresh tree, without
    # timings of an earlier run, starts them first.
    set_tests_properties(smoke_${name} PROPERTIES TIMEOUT 300 LABELS "bench" ENVIRONMENT "VEXO_BENCH_SMOKE=1"
      COST 10)
  endif()
endfunction()

# Fuzz target over one entry function LLVMFuzzerTestOneInput.
#   vexo_add_fuzzer(NAME SOURCES ... [LINK ...] [CORPUS dir ...] [SECONDS n] [RSS_LIMIT_MB n])
# RSS_LIMIT_MB (default 2048) is the memory an input may take before the
# fuzzer reports it.
# Every build compiles a replay program that runs the corpus files through the
# entry function as a CTest test (label "unit"), so found crashes stay fixed.
# With -DVEXO_FUZZ=ON and clang, it also builds the libFuzzer program and a
# CTest test (label "fuzz") that fuzzes for a bounded time.
function(vexo_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "SECONDS;RSS_LIMIT_MB" "SOURCES;LINK;CORPUS")
  _vexo_reject_unparsed(vexo_add_fuzzer ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  if(NOT A_RSS_LIMIT_MB)
    set(A_RSS_LIMIT_MB 2048)
  endif()
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  if(VEXO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "VEXO_FUZZ needs clang")
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE vexo::build_options ${A_LINK})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(vexo_fuzzers ${name})
    set(work ${CMAKE_BINARY_DIR}/fuzz/${name}_corpus)
    add_test(NAME fuzz_${name}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              $<TARGET_FILE:${name}> -max_total_time=${A_SECONDS} -rss_limit_mb=${A_RSS_LIMIT_MB}
              -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/${name}- ${work} ${A_CORPUS})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS "fuzz" TIMEOUT 600)
    file(MAKE_DIRECTORY ${work})
  elseif(VEXO_BUILD_TESTS)
    add_executable(${name}_replay ${A_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE vexo::build_options ${A_LINK})
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${A_CORPUS})
    set_tests_properties(${name}_replay PROPERTIES LABELS "unit" TIMEOUT 300)
  endif()
endfunction()
