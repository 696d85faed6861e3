# Compiler flags shared by every target of the project, scoped through an
# interface target instead of global flags.
add_library(vexo_build_options INTERFACE)
add_library(vexo::build_options ALIAS vexo_build_options)

target_compile_options(vexo_build_options INTERFACE
  -Wall -Wextra
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)

if(VEXO_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs add the driver.
  target_compile_options(vexo_build_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(vexo_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(VEXO_SANITIZE AND VEXO_TSAN)
  message(FATAL_ERROR "VEXO_SANITIZE and VEXO_TSAN exclude each other")
endif()

if(VEXO_TSAN)
  target_compile_options(vexo_build_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(vexo_build_options INTERFACE -fsanitize=thread)
endif()

if(VEXO_SANITIZE)
  target_compile_options(vexo_build_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vexo_build_options INTERFACE -fsanitize=address,undefined)
endif()
