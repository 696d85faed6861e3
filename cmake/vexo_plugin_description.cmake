# The plug-in description of a plug-in target, written by
# vexo_plugin_description_generator once the plug-in is built:
#
#   vexo_add_plugin_description(<plug-in target> OUTPUT <file> [MERGE <file>]
#                               [TARGET <name>] [PLUGIN_DIRECTORIES <dir>...]
#                               [RAW_ARG <arg>...])
#     OUTPUT              the description file to write
#     TARGET              the name of the target that writes it (default
#                         <plug-in target>_plugin_description)
#     MERGE               a hand-written description merged into the generated one
#     PLUGIN_DIRECTORIES  folders of descriptions (and their plug-ins) of the
#                         services the plug-in's classes need
#     RAW_ARG             further arguments as they are, --ignore-state-errors say
#
# The target (TARGET, default <plug-in target>_plugin_description) writes it
# and is part of the default build. The generator runs in the build folder:
# the tree's own target vexo_plugin_description_generator, or the installed
# package's vexo::vexo_plugin_description_generator.
include_guard(GLOBAL)

function(vexo_add_plugin_description plugin)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "OUTPUT;MERGE;TARGET" "PLUGIN_DIRECTORIES;RAW_ARG")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vexo_add_plugin_description(${plugin}): unknown arguments: ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_OUTPUT)
    message(FATAL_ERROR "vexo_add_plugin_description(${plugin}): OUTPUT is required")
  endif()
  if(NOT TARGET ${plugin})
    message(FATAL_ERROR "vexo_add_plugin_description(${plugin}): no such target")
  endif()
  if(TARGET vexo_plugin_description_generator)
    set(generator vexo_plugin_description_generator)
  elseif(TARGET vexo::vexo_plugin_description_generator)
    set(generator vexo::vexo_plugin_description_generator)
  else()
    message(FATAL_ERROR "vexo_add_plugin_description(${plugin}): no description generator (find_package(vexo) gives it)")
  endif()
  set(arguments -p $<TARGET_FILE:${plugin}> -o ${A_OUTPUT})
  set(depends ${plugin} ${generator})
  if(A_MERGE)
    list(APPEND arguments -m ${A_MERGE})
    list(APPEND depends ${A_MERGE})
  endif()
  foreach(directory IN LISTS A_PLUGIN_DIRECTORIES)
    list(APPEND arguments --plugin-directory ${directory})
  endforeach()
  list(APPEND arguments ${A_RAW_ARG})
  get_filename_component(folder ${A_OUTPUT} DIRECTORY)
  add_custom_command(OUTPUT ${A_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND $<TARGET_FILE:${generator}> ${arguments}
    DEPENDS ${depends}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Describing ${plugin} in ${A_OUTPUT}"
    VERBATIM)
  if(NOT A_TARGET)
    set(A_TARGET ${plugin}_plugin_description)
  endif()
  add_custom_target(${A_TARGET} ALL DEPENDS ${A_OUTPUT})
endfunction()
