# The runtime's tests and the plug-ins that only they load.
if(NOT VEXO_BUILD_TESTS)
  return()
endif()

set(RUNTIME_TEST_PLUGINS)
foreach(kind IN ITEMS "version_refused;1" "no_load_entry;2" "init_fails;3" "factory_fails;4" "bare;5")
  list(GET kind 0 suffix)
  list(GET kind 1 number)
  set(name runtime_test_plugin_${suffix})
  vexo_add_plugin(${name} TEST SOURCES runtime_test_plugin.cpp LINK vexo::vexodava3)
  target_compile_definitions(${name} PRIVATE RUNTIME_TEST_PLUGIN_KIND=${number})
  list(APPEND RUNTIME_TEST_PLUGINS ${name})
endforeach()

vexo_add_test(vexodava3_runtime_test
  SOURCES runtime_registry_test.cpp runtime_plugin_test.cpp plugin_info_test.cpp plugin_files_test.cpp
  LINK vexo::vexodava3 vexo::vexodava3_test_plugins ${CMAKE_DL_LIBS}
  LABELS concurrent)
add_dependencies(vexodava3_runtime_test ${RUNTIME_TEST_PLUGINS})
foreach(plugin IN LISTS RUNTIME_TEST_PLUGINS)
  string(TOUPPER ${plugin} upper)
  target_compile_definitions(vexodava3_runtime_test PRIVATE VEXO_DAVA_${upper}="$<TARGET_FILE:${plugin}>")
endforeach()

# Run levels and the change loop; the plug-in carries the journalled service.
vexo_add_plugin(test_plugin_runlevel_service TEST SOURCES plugins/test_plugin_runlevel_service.cpp LINK vexo::vexobase)
vexo_add_test(vexodava3_runlevel_test
  SOURCES runlevel_test.cpp runlevel_loop_test.cpp runlevel_robustness_test.cpp
  LINK vexo::vexodava3 ${CMAKE_DL_LIBS}
  LABELS concurrent)
add_dependencies(vexodava3_runlevel_test test_plugin_runlevel_service)
target_compile_definitions(vexodava3_runlevel_test PRIVATE
  VEXO_DAVA_TEST_PLUGIN_RUNLEVEL_SERVICE="$<TARGET_FILE:test_plugin_runlevel_service>")
