# Plug-ins of the framework: a shared module "<name>.vexoplugin" that exports
# only its C entry points (a version script hides the rest, template
# instances of the standard library included). The static libraries it
# links stay private to it. The framework's build and plug-in authors (the
# installed package's vexo_plugin.cmake) use this same definition.
#
#   vexo_add_plugin(NAME SOURCES ... [LINK ...] [TEST] [EXPORTS symbol ...])
#     LINK: what the plug-in links privately, vexo:: libraries for example
#     TEST: a plug-in of the tests
#     EXPORTS: C symbols exported beside the entry points
#
# Where the project sets them:
#   VEXO_PLUGIN_OUTPUT_DIRECTORY       folder of the plug-ins (else CMake's default)
#   VEXO_TEST_PLUGIN_OUTPUT_DIRECTORY  folder of the TEST plug-ins
#   VEXO_PLUGIN_LINK                   linked privately by every plug-in
#   VEXO_PLUGIN_ALLOW_UNDEFINED        no check for undefined symbols at link time
#     (the sanitizers' runtimes come with the host program)
include_guard(GLOBAL)

# Entry points of every plug-in; vexo_add_plugin exports these and no more.
set(VEXO_PLUGIN_ENTRY_POINTS DAVA_GetVersion3 DAVA_LoadPlugin3 DAVA_UnloadPlugin3
  vexoEasySetProfilerInstance)
# A test plug-in may lack some of them; newer lld refuses a version script
# naming a symbol that is not defined unless told otherwise.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--undefined-version" VEXO_LINKER_UNDEFINED_VERSION)

function(vexo_add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 A "TEST" "" "SOURCES;LINK;EXPORTS")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vexo_add_plugin(${name}): unknown arguments: ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_SOURCES)
    message(FATAL_ERROR "vexo_add_plugin(${name}): SOURCES is required")
  endif()
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".vexoplugin"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(A_TEST AND VEXO_TEST_PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VEXO_TEST_PLUGIN_OUTPUT_DIRECTORY})
  elseif(NOT A_TEST AND VEXO_PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VEXO_PLUGIN_OUTPUT_DIRECTORY})
  endif()
  set(symbols ${VEXO_PLUGIN_ENTRY_POINTS} ${A_EXPORTS})
  list(JOIN symbols ";\n    " symbols)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global:\n    ${symbols};\n  local:\n    *;\n};\n")
  target_link_libraries(${name} PRIVATE ${VEXO_PLUGIN_LINK} ${A_LINK})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL "LINKER:--version-script=${script}")
  if(VEXO_LINKER_UNDEFINED_VERSION)
    target_link_options(${name} PRIVATE "LINKER:--undefined-version")
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  if(NOT VEXO_PLUGIN_ALLOW_UNDEFINED)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  # Every plug-in that is not a test's; the framework's build makes its
  # target vexo_deliverables of them.
  if(NOT A_TEST)
    set_property(GLOBAL APPEND PROPERTY VEXO_DELIVERABLE_PLUGINS ${name})
  endif()
  # The symbol check of the framework's plug-ins knows the extra exports by
  # file name.
  if(A_EXPORTS)
    list(JOIN A_EXPORTS "," extras)
    set_property(GLOBAL APPEND PROPERTY VEXO_PLUGIN_EXTRA_EXPORTS "${name}.vexoplugin=${extras}")
  endif()
endfunction()
