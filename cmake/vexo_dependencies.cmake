# The outside libraries that the framework's static libraries link. The
# build includes this file, and so does the installed package config: a
# static archive carries none of them, so whoever links the archives finds
# them again, the same way.
#
# Every dependency becomes an imported target:
#   Threads::Threads, dl (${CMAKE_DL_LIBS})
#   vexo::pcrecpp            PCRE's C++ wrapper with PCRE
#   vexo::ossp_uuid          OSSP uuid with its C++ binding
#   vexo::bzip2              libbzip2
#   pugixml::static          pugixml's static archive
#   JsonCpp::JsonCpp         jsoncpp
#   vexo::jsonrpccpp_server  libjson-rpc-cpp's server and common libraries
#   PkgConfig::CPPHTTPLIB    cpp-httplib
# and with VEXO_DEPENDENCIES_MODEL set (the configuration model):
#   XercesC::XercesC, nlohmann_json::nlohmann_json; the tree runtime
#   headers <xsd/cxx/...> of the XML bindings are looked for too
#
# Nothing fails here: VEXO_MISSING_DEPENDENCIES names what was not found,
# and the includer fails with those names. A package whose target exists
# already (found by the project itself, or by an earlier find_package(vexo))
# is not looked for again: some packages' configs refuse a second run.
set(VEXO_MISSING_DEPENDENCIES)

macro(_vexo_dependency_missing what)
  list(APPEND VEXO_MISSING_DEPENDENCIES "${what}")
endmacro()

# An interface target over found files; a target that exists already is kept.
function(_vexo_dependency_target target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "INCLUDE;LINK")
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} INTERFACE IMPORTED)
  if(A_INCLUDE)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDE}")
  endif()
  if(A_LINK)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LINK}")
  endif()
endfunction()

if(NOT TARGET Threads::Threads)
  find_package(Threads QUIET)
endif()
if(NOT TARGET Threads::Threads)
  _vexo_dependency_missing("Threads")
endif()
if(CMAKE_DL_LIBS)
  find_library(VEXO_DL_LIBRARY ${CMAKE_DL_LIBS})
  if(NOT VEXO_DL_LIBRARY)
    _vexo_dependency_missing("dl (lib${CMAKE_DL_LIBS})")
  endif()
endif()

find_path(VEXO_PCRECPP_INCLUDE_DIR pcrecpp.h)
find_library(VEXO_PCRECPP_LIBRARY pcrecpp)
find_library(VEXO_PCRE_LIBRARY pcre)
if(VEXO_PCRECPP_INCLUDE_DIR AND VEXO_PCRECPP_LIBRARY AND VEXO_PCRE_LIBRARY)
  _vexo_dependency_target(vexo::pcrecpp INCLUDE ${VEXO_PCRECPP_INCLUDE_DIR}
    LINK ${VEXO_PCRECPP_LIBRARY} ${VEXO_PCRE_LIBRARY})
else()
  _vexo_dependency_missing("pcrecpp/pcre (libpcre3-dev)")
endif()

find_library(VEXO_OSSP_UUIDXX_LIBRARY ossp-uuid++)
find_library(VEXO_OSSP_UUID_LIBRARY ossp-uuid)
if(VEXO_OSSP_UUIDXX_LIBRARY AND VEXO_OSSP_UUID_LIBRARY)
  _vexo_dependency_target(vexo::ossp_uuid LINK ${VEXO_OSSP_UUIDXX_LIBRARY} ${VEXO_OSSP_UUID_LIBRARY})
else()
  _vexo_dependency_missing("OSSP uuid++ (libossp-uuid-dev)")
endif()

find_path(VEXO_BZIP2_INCLUDE_DIR bzlib.h)
find_library(VEXO_BZIP2_LIBRARY bz2)
if(VEXO_BZIP2_INCLUDE_DIR AND VEXO_BZIP2_LIBRARY)
  _vexo_dependency_target(vexo::bzip2 INCLUDE ${VEXO_BZIP2_INCLUDE_DIR} LINK ${VEXO_BZIP2_LIBRARY})
else()
  _vexo_dependency_missing("bz2 (libbz2-dev)")
endif()

# pugixml's static archive (built position independent by Debian): every
# plug-in carries its own copy.
if(NOT TARGET pugixml::static)
  find_package(pugixml CONFIG QUIET)
endif()
if(NOT TARGET pugixml::static)
  _vexo_dependency_missing("pugixml, its static library (libpugixml-dev)")
endif()

if(NOT TARGET JsonCpp::JsonCpp)
  find_package(jsoncpp CONFIG QUIET)
endif()
if(NOT TARGET JsonCpp::JsonCpp)
  _vexo_dependency_missing("jsoncpp (libjsoncpp-dev)")
endif()

# libjson-rpc-cpp has no CMake package of its own.
find_path(VEXO_JSONRPCCPP_INCLUDE_DIR jsonrpccpp/server.h)
find_library(VEXO_JSONRPCCPP_SERVER_LIBRARY jsonrpccpp-server)
find_library(VEXO_JSONRPCCPP_COMMON_LIBRARY jsonrpccpp-common)
if(VEXO_JSONRPCCPP_INCLUDE_DIR AND VEXO_JSONRPCCPP_SERVER_LIBRARY AND VEXO_JSONRPCCPP_COMMON_LIBRARY
   AND TARGET JsonCpp::JsonCpp)
  _vexo_dependency_target(vexo::jsonrpccpp_server INCLUDE ${VEXO_JSONRPCCPP_INCLUDE_DIR}
    LINK ${VEXO_JSONRPCCPP_SERVER_LIBRARY} ${VEXO_JSONRPCCPP_COMMON_LIBRARY} JsonCpp::JsonCpp)
else()
  _vexo_dependency_missing("libjson-rpc-cpp (libjsonrpccpp-dev)")
endif()

# The HTTP client of the JSON-RPC client (Debian's cpp-httplib, compiled).
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(CPPHTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
endif()
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  _vexo_dependency_missing("cpp-httplib (libcpp-httplib-dev, found through pkg-config)")
endif()

if(VEXO_DEPENDENCIES_MODEL)
  if(NOT TARGET XercesC::XercesC)
    find_package(XercesC QUIET)
  endif()
  if(NOT TARGET XercesC::XercesC)
    _vexo_dependency_missing("Xerces-C (libxerces-c-dev)")
  endif()
  if(NOT TARGET nlohmann_json::nlohmann_json)
    find_package(nlohmann_json 3 QUIET)
  endif()
  if(NOT TARGET nlohmann_json::nlohmann_json)
    _vexo_dependency_missing("nlohmann-json 3 (nlohmann-json3-dev)")
  endif()
  find_path(VEXO_XSD_CXX_INCLUDE_DIR xsd/cxx/config.hxx)
  if(NOT VEXO_XSD_CXX_INCLUDE_DIR)
    _vexo_dependency_missing("the XML binding tree runtime <xsd/cxx/config.hxx> (xsdcxx)")
  endif()
endif()
