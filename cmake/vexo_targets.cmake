# One helper per kind of target. Each is strict about its arguments.
#
#   vexo_add_library(NAME SOURCES ... [PUBLIC_INCLUDE dir...] [PUBLIC_LINK ...] [PRIVATE_LINK ...] [PUBLIC_DEFINES ...])
#   vexo_add_plugin(NAME SOURCES ... [LINK ...])
#   vexo_add_program(NAME SOURCES ... [LINK ...])
#   vexo_add_test(NAME SOURCES ... [LINK ...] [LABELS ...] [TIMEOUT s] [NO_GTEST_MAIN])
#   vexo_add_benchmark(NAME SOURCES ... [LINK ...])

function(_vexo_reject_unparsed fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# Static library, compiled with hidden visibility so that every deliverable
# linking it keeps its own private copy.
function(vexo_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;PUBLIC_INCLUDE;PUBLIC_LINK;PRIVATE_LINK;PUBLIC_DEFINES")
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
  target_include_directories(${name} PUBLIC ${A_PUBLIC_INCLUDE})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LINK} PRIVATE vexo::build_options ${A_PRIVATE_LINK})
  if(A_PUBLIC_DEFINES)
    target_compile_definitions(${name} PUBLIC ${A_PUBLIC_DEFINES})
  endif()
endfunction()

# Plug-in: a shared module "<name>.vexoplugin" that exports only its C entry
# points. The static libraries it links stay private to it.
function(vexo_add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;LINK")
  _vexo_reject_unparsed(vexo_add_plugin ${A_UNPARSED_ARGUMENTS})
  add_library(${name} MODULE ${A_SOURCES})
  add_library(vexo::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".vexoplugin"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE vexo::build_options ${A_LINK})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT VEXO_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(vexo_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;LINK")
  _vexo_reject_unparsed(vexo_add_program ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE vexo::build_options ${A_LINK})
endfunction()

# GoogleTest executable run by CTest (one CTest test per executable).
function(vexo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 A "NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LINK;LABELS")
  _vexo_reject_unparsed(vexo_add_test ${A_UNPARSED_ARGUMENTS})
  if(NOT VEXO_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  if(A_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE vexo::build_options GTest::gtest GTest::gmock ${A_LINK})
  else()
    target_link_libraries(${name} PRIVATE vexo::build_options GTest::gtest_main GTest::gmock ${A_LINK})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "unit;${A_LABELS}")
endfunction()

# Google Benchmark executable; the test run executes it once, briefly, so it
# never rots. Full runs use a Release build (see README).
function(vexo_add_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;LINK")
  _vexo_reject_unparsed(vexo_add_benchmark ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vexo::build_options benchmark::benchmark ${A_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(VEXO_BUILD_TESTS)
    add_test(NAME smoke_${name} COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(smoke_${name} PROPERTIES TIMEOUT 300 LABELS "bench")
  endif()
endfunction()
