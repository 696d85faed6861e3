# The static libraries for plug-in authors, installed into a prefix:
#
#   include/vexo/                    every installed library's include tree, unchanged
#   lib/<multiarch>/                 the archives
#   lib/<multiarch>/cmake/vexo/      vexoConfig.cmake, vexoConfigVersion.cmake,
#                                    vexoTargets*.cmake (export set vexoTargets,
#                                    namespace vexo::), vexo_dependencies.cmake,
#                                    vexo_plugin.cmake (vexo_add_plugin),
#                                    vexo_plugin_description.cmake
#                                    (vexo_add_plugin_description)
#   bin/tools/                       the tools plug-in authors run (vexo_install_tool):
#                                    the description generator and converter,
#                                    page_transform, dat_recover; imported as
#                                    vexo::<tool>
#   settings/                        the generator's settings template (the
#                                    prefix is its VEXO directory)
#
# Release trees only: sanitized trees hold thin archives and objects that
# need the sanitizer's runtime, their install stops with a message.
#
#   vexo_install_library(TARGET [HEADERS dir...])
#     puts TARGET into the export set; the header files below each dir
#     keep their paths below include/vexo/, as do those of a file set
#     HEADERS the target has already (generated ones)
#   vexo_install_tool(TARGET)
#     puts the program TARGET into bin/tools/ of the prefix and the export set
#   vexo_install_package()
#     after every library: the package config, its helpers, the test of the
#     installed package
include_guard(GLOBAL)

# Debian's multiarch folder also below prefixes other than /usr.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH
    "Object code libraries (lib/<multiarch>)")
endif()
include(GNUInstallDirs)
set(VEXO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vexo)
set(VEXO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vexo)

if(VEXO_SANITIZE OR VEXO_TSAN OR VEXO_FUZZ)
  set(VEXO_INSTALLABLE OFF)
else()
  set(VEXO_INSTALLABLE ON)
endif()

function(vexo_install_library target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "HEADERS")
  _vexo_reject_unparsed(vexo_install_library ${A_UNPARSED_ARGUMENTS})
  set(base_dirs)
  set(files)
  foreach(dir IN LISTS A_HEADERS)
    cmake_path(SET dir NORMALIZE "${dir}")
    list(APPEND base_dirs ${dir})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.hpp" "${dir}/*.hxx")
    list(APPEND files ${found})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  if(files)
    target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS ${base_dirs} FILES ${files})
  endif()
  if(NOT VEXO_INSTALLABLE)
    return()
  endif()
  get_target_property(header_sets ${target} INTERFACE_HEADER_SETS)
  if(header_sets)
    set(headers FILE_SET HEADERS DESTINATION ${VEXO_INSTALL_INCLUDEDIR})
  else()
    set(headers)
  endif()
  install(TARGETS ${target} EXPORT vexoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} ${headers})
endfunction()

function(vexo_install_tool target)
  if(VEXO_INSTALLABLE)
    install(TARGETS ${target} EXPORT vexoTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}/tools)
  endif()
endfunction()

function(vexo_install_package)
  if(NOT VEXO_INSTALLABLE)
    install(CODE "message(FATAL_ERROR \"vexo: a sanitized tree is not installed; install a Release tree (-DCMAKE_BUILD_TYPE=Release without VEXO_SANITIZE, VEXO_TSAN or VEXO_FUZZ)\")")
    return()
  endif()
  include(CMakePackageConfigHelpers)
  set(out ${CMAKE_BINARY_DIR}/vexo_package)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vexoConfig.cmake.in ${out}/vexoConfig.cmake
    INSTALL_DESTINATION ${VEXO_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${out}/vexoConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(EXPORT vexoTargets NAMESPACE vexo:: DESTINATION ${VEXO_INSTALL_CMAKEDIR})
  install(FILES ${out}/vexoConfig.cmake ${out}/vexoConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/vexo_dependencies.cmake ${PROJECT_SOURCE_DIR}/cmake/vexo_plugin.cmake
    ${PROJECT_SOURCE_DIR}/cmake/vexo_plugin_description.cmake
    DESTINATION ${VEXO_INSTALL_CMAKEDIR})
  _vexo_add_installed_package_test()
endfunction()

# The example plug-in author's project built against a fresh install of
# this tree (cmake/check_installed_package.cmake). Release trees only, as
# the install.
function(_vexo_add_installed_package_test)
  if(NOT VEXO_BUILD_TESTS OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  find_program(VEXO_NM NAMES nm)
  if(NOT VEXO_NM)
    message(WARNING "nm not found: the installed package goes untested")
    return()
  endif()
  list(JOIN VEXO_PLUGIN_ENTRY_POINTS "," entry_points)
  # One function or constructor of each object that the static libraries
  # carry for plug-in authors alone: variants in hashed value maps and
  # sample infos, sample-log lists, traces and files, image formats and the
  # image meta type, the structure dumper, the discrete and interpolating
  # clocks, the kernel thread loop, the test logger and test runtime.
  set(author_only_symbols
    _ZN4vexo4base3ant14cVariantGetter7FromRawERKNS1_10IRawMemoryE
    _ZN4vexo9streaming3ant15get_sample_infoERKNS1_11ISampleInfoERKj
    _ZN4vexo9streaming3ant19cSampleLogEntryList10FromStreamERKNS_4dava3ant12IInputStreamERm
    _ZN4vexo9streaming3ant24cSampleLogKernelInfoList10FromStreamERKNS_4dava3ant12IInputStreamERm
    _ZN4vexo16mediadescription5flash7cDumper12AddStructureERKNS1_14cStructureTypeE
    _ZN4vexo9streaming3ant15cSampleLogTrace10FromStreamERKNS_4dava3ant12IInputStreamERm
    _ZN4vexo9streaming3ant14cSampleLogFile5CloseEv
    _ZN4vexo9streaming3ant24cStreamImageFormatParser5ParseERKN9vexo_util11string_baseINS3_17stack_string_baseILm24ENS3_23growinheap_out_of_rangeEEEEE
    _ZN4vexo9streaming3ant28set_stream_type_image_formatERNS1_11IStreamTypeERKNS1_18tStreamImageFormatE
    _ZN4vexo6system3ant14cDiscreteClock7SetTimeEl
    _ZN4vexo6system3ant19cInterpolatingClock5ResetEl
    _ZN4vexo6system17cKernelThreadLoop4LoopEv
    _ZN4vexo6system7testing5lucky11cTestLoggerC1Ev
    _ZN4vexo4dava7testing3ant11find_pluginERKN9vexo_util11string_baseINS3_17stack_string_baseILm64ENS3_23growinheap_out_of_rangeEEEEE)
  list(JOIN author_only_symbols "," author_only_symbols)
  add_test(NAME vexo_installed_package
    COMMAND ${CMAKE_COMMAND} -DNM=${VEXO_NM} "-DENTRY_POINTS=${entry_points}"
            "-DSYMBOLS=${author_only_symbols}"
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER} -DCC=${CMAKE_C_COMPILER}
            -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_installed_package.cmake)
  set_tests_properties(vexo_installed_package PROPERTIES LABELS "install" TIMEOUT 600)
endfunction()
