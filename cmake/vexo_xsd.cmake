# XML bindings generated at build time from XML Schema files.
#
#   vexo_add_xsd_binding(NAME SCHEMAS file.xsd...
#                        [OPTIONS xsdcxx-option...] [INCLUDE_PREFIX dir] [LINK target...])
#
# Runs `xsdcxx cxx-tree --std c++11 --generate-serialization <OPTIONS>` over
# each schema (re-run when a schema changes) and builds the generated code as
# the static library NAME, alias vexo::NAME. Consumers include
# "<INCLUDE_PREFIX>/<schema name>.hxx"; the generated headers reach them as
# system headers, as the tree runtime <xsd/cxx/...> does.
#
# The generated code never initialises Xerces-C itself: the configuration
# model's InitializeXmlPlatform() does, once per process, and every call of a
# generated parsing or serialising function passes
# xml_schema::flags::dont_initialize. Outside documents are parsed with the
# model's cXmlDomParser and handed to the DOM-document overloads.

find_program(VEXO_XSDCXX xsdcxx)

function(vexo_add_xsd_binding name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "INCLUDE_PREFIX" "SCHEMAS;OPTIONS;LINK")
  _vexo_reject_unparsed(vexo_add_xsd_binding ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SCHEMAS)
    message(FATAL_ERROR "vexo_add_xsd_binding(${name}): SCHEMAS is required")
  endif()
  if(NOT VEXO_XSDCXX)
    message(FATAL_ERROR "vexo_add_xsd_binding(${name}): xsdcxx not found; run scripts/install-deps.sh")
  endif()
  set(include_root ${CMAKE_CURRENT_BINARY_DIR}/${name}_generated)
  set(out_dir ${include_root})
  if(A_INCLUDE_PREFIX)
    set(out_dir ${include_root}/${A_INCLUDE_PREFIX})
  endif()
  file(MAKE_DIRECTORY ${out_dir})
  set(sources)
  foreach(schema IN LISTS A_SCHEMAS)
    get_filename_component(schema_path ${schema} ABSOLUTE)
    get_filename_component(stem ${schema} NAME_WE)
    set(hxx ${out_dir}/${stem}.hxx)
    set(cxx ${out_dir}/${stem}.cxx)
    add_custom_command(
      OUTPUT ${hxx} ${cxx}
      COMMAND ${VEXO_XSDCXX} cxx-tree --std c++11 --generate-serialization
              --hxx-suffix .hxx --cxx-suffix .cxx ${A_OPTIONS}
              --output-dir ${out_dir} ${schema_path}
      DEPENDS ${schema_path}
      COMMENT "Generating the XML binding of ${stem}.xsd"
      VERBATIM)
    list(APPEND sources ${cxx})
  endforeach()
  find_package(XercesC REQUIRED)
  vexo_add_library(${name} SOURCES ${sources} PUBLIC_LINK XercesC::XercesC ${A_LINK})
  target_include_directories(${name} SYSTEM PUBLIC ${include_root})
endfunction()
