# XML bindings generated at build time from XML Schema files.
#
#   vexo_add_xsd_binding(NAME SCHEMAS file.xsd...
#                        [ROOT_ELEMENT element NAMESPACE vexo/xsd/<name>]
#                        [OPTIONS xsdcxx-option...] [INCLUDE_PREFIX dir] [LINK target...] [INSTALL])
#
# Runs `xsdcxx cxx-tree --std c++11 --generate-serialization <OPTIONS>` over
# each schema (re-run when a schema changes) and builds the generated code as
# the static library NAME, alias vexo::NAME. Consumers include
# "<INCLUDE_PREFIX>/<schema name>.hxx"; the generated headers reach them as
# system headers, as the tree runtime <xsd/cxx/...> does.
#
# The configuration file formats give ROOT_ELEMENT and NAMESPACE: then the
# accessors are named the Java way (getName, setName, parseSystem) and the
# XML namespace maps to the C++ namespace of the same parts
# ("vexo/xsd/system" to vexo::xsd::system); type names stay as the schema
# spells them (File_version_system), as do the runtime's (flags, properties).
#
#   vexo_add_xsd_binding(vexoxsdsystem_binding SCHEMAS system.xsd
#                        ROOT_ELEMENT system NAMESPACE vexo/xsd/system INCLUDE_PREFIX vexoxsdsystem)
#
# The headers' include guards are named after the binding, not after the
# schema's directory, so the generated code is the same in every checkout
# (a precompiled header from the compiler cache then fits every checkout).
#
# Every generated header first includes <vexoxsdruntime/xsd_runtime.h>,
# which mends how the tree runtime reads numbers and makes every parse
# overload safe for outside input.
#
# The generated code never initialises Xerces-C itself: the configuration
# model's InitializeXmlPlatform() does, once per process, and every call of a
# generated parsing or serialising function passes
# xml_schema::flags::dont_initialize. Outside documents are parsed with the
# model's cXmlDomParser and handed to the DOM-document overloads.

find_program(VEXO_XSDCXX xsdcxx)

function(vexo_add_xsd_binding name)
  cmake_parse_arguments(PARSE_ARGV 1 A "INSTALL" "INCLUDE_PREFIX;ROOT_ELEMENT;NAMESPACE" "SCHEMAS;OPTIONS;LINK")
  _vexo_reject_unparsed(vexo_add_xsd_binding ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SCHEMAS)
    message(FATAL_ERROR "vexo_add_xsd_binding(${name}): SCHEMAS is required")
  endif()
  if(NOT VEXO_XSDCXX)
    message(FATAL_ERROR "vexo_add_xsd_binding(${name}): xsdcxx not found; run scripts/install-deps.sh")
  endif()
  set(options ${A_OPTIONS})
  if(A_ROOT_ELEMENT OR A_NAMESPACE)
    if(NOT A_ROOT_ELEMENT OR NOT A_NAMESPACE)
      message(FATAL_ERROR "vexo_add_xsd_binding(${name}): ROOT_ELEMENT and NAMESPACE go together")
    endif()
    string(REPLACE "/" "::" cxx_namespace "${A_NAMESPACE}")
    list(PREPEND options --function-naming java --root-element ${A_ROOT_ELEMENT}
         --namespace-map ${A_NAMESPACE}=${cxx_namespace})
  endif()
  set(include_root ${CMAKE_CURRENT_BINARY_DIR}/${name}_generated)
  set(out_dir ${include_root})
  if(A_INCLUDE_PREFIX)
    set(out_dir ${include_root}/${A_INCLUDE_PREFIX})
  endif()
  file(MAKE_DIRECTORY ${out_dir})
  set(sources)
  set(headers)
  foreach(schema IN LISTS A_SCHEMAS)
    get_filename_component(schema_path ${schema} ABSOLUTE)
    get_filename_component(stem ${schema} NAME_WE)
    set(hxx ${out_dir}/${stem}.hxx)
    set(cxx ${out_dir}/${stem}.cxx)
    add_custom_command(
      OUTPUT ${hxx} ${cxx}
      COMMAND ${VEXO_XSDCXX} cxx-tree --std c++11 --generate-serialization
              --hxx-suffix .hxx --cxx-suffix .cxx
              --hxx-prologue "#include <vexoxsdruntime/xsd_runtime.h>"
              --guard-prefix ${name} ${options}
              --output-dir ${out_dir} ${schema_path}
      DEPENDS ${schema_path}
      COMMENT "Generating the XML binding of ${stem}.xsd"
      VERBATIM)
    list(APPEND sources ${cxx})
    if(A_INCLUDE_PREFIX)
      list(APPEND headers "<${A_INCLUDE_PREFIX}/${stem}.hxx>")
    else()
      list(APPEND headers "<${stem}.hxx>")
    endif()
  endforeach()
  vexo_add_library(${name} SOURCES ${sources} PUBLIC_LINK vexo::vexoxsdruntime XercesC::XercesC ${A_LINK})
  target_include_directories(${name} SYSTEM PUBLIC $<BUILD_INTERFACE:${include_root}>)
  if(A_INSTALL)
    # The generated headers, installed with the library's include tree.
    set(generated_headers)
    foreach(schema IN LISTS A_SCHEMAS)
      get_filename_component(stem ${schema} NAME_WE)
      list(APPEND generated_headers ${out_dir}/${stem}.hxx)
    endforeach()
    target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${include_root} FILES ${generated_headers})
    vexo_install_library(${name})
  endif()
  set_target_properties(${name} PROPERTIES VEXO_XSD_HEADERS "${headers}")
endfunction()

# One precompiled header of the generated headers of every binding that
# TARGET links directly (GCC, with VEXO_PCH): its sources, each reading one
# or two of them, then skip their parse.
function(vexo_precompile_xsd_bindings target)
  if(NOT VEXO_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  set(headers)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      get_target_property(link_headers ${link} VEXO_XSD_HEADERS)
      if(link_headers)
        list(APPEND headers ${link_headers})
      endif()
    endif()
  endforeach()
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
    if(VEXO_PCH_COMPILER_LAUNCHER)
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${VEXO_PCH_COMPILER_LAUNCHER}")
    endif()
  endif()
endfunction()
