# Compiler flags shared by every target of the project, scoped through an
# interface target instead of global flags.
add_library(vexo_build_options INTERFACE)
add_library(vexo::build_options ALIAS vexo_build_options)

target_compile_options(vexo_build_options INTERFACE
  -Wall -Wextra
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(VEXO_WERROR)
  target_compile_options(vexo_build_options INTERFACE -Werror)
endif()

if(VEXO_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs add the driver.
  target_compile_options(vexo_build_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(vexo_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(VEXO_SANITIZE AND VEXO_TSAN)
  message(FATAL_ERROR "VEXO_SANITIZE and VEXO_TSAN exclude each other")
endif()

if(VEXO_TSAN)
  # -O1: a quarter less compile time than -O2, and still fast enough to run.
  target_compile_options(vexo_build_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -O1)
  target_link_options(vexo_build_options INTERFACE -fsanitize=thread)
endif()

if(VEXO_SANITIZE)
  # -O1, as AddressSanitizer advises: a third of the code -O0 makes under
  # the checks, and tests that run several times faster; every check stays.
  target_compile_options(vexo_build_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  target_link_options(vexo_build_options INTERFACE -fsanitize=address,undefined)
  # One name for code that must know, whichever compiler builds it.
  target_compile_definitions(vexo_build_options INTERFACE VEXO_ADDRESS_SANITIZER=1)
  # Sanitized programs carry millions of relocations for the checks' static
  # data; linked as fixed-address programs they need none, a third less disk.
  target_link_options(vexo_build_options INTERFACE
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
  # clang's check of calls through function pointers compares the type
  # information of the pointer's and the callee's module; every plug-in has
  # its own, hidden, so a host's call of an entry point would always fail it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(vexo_build_options INTERFACE -fno-sanitize=function)
  endif()
endif()

# The sanitized trees are the tests' alone and hold hundreds of programs:
# every function and datum in a section of its own, so that the linker drops
# what a program does not reach, and thin archives, which name the objects
# instead of copying them. Release trees keep the plain form (their
# archives are what plug-in authors link).
if(VEXO_SANITIZE OR VEXO_TSAN)
  target_compile_options(vexo_build_options INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(vexo_build_options INTERFACE -Wl,--gc-sections)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# lld links the test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VEXO_HAVE_LLD)
if(VEXO_HAVE_LLD)
  target_link_options(vexo_build_options INTERFACE -fuse-ld=lld)
endif()

# The sanitized test builds keep line tables only: stack traces keep their
# files and lines, compiling and linking take less time and disk.
if(VEXO_SANITIZE OR VEXO_TSAN)
  target_compile_options(vexo_build_options INTERFACE -g1)
endif()

# Programs keep their debug sections compressed, so a debug build's test tree
# stays a fraction of its size; objects, and so the compiler cache, are unchanged.
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" VEXO_LINKER_COMPRESSES_DEBUG)
if(VEXO_LINKER_COMPRESSES_DEBUG)
  target_link_options(vexo_build_options INTERFACE
    "$<$<CONFIG:Debug,RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>")
endif()
