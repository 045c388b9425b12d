# SPDX-License-Identifier: MIT
# The compile and link flags of the two builds, included by the root
# CMakeLists.txt. Sets
#   KOVA_LIBRARY        the board-independent library of this build: kova_fw_core on the chip,
#                       kova_host_core on the host (lib/CMakeLists.txt adds the boards)
#   KOVA_FW_OPT         firmware: the optimisation for size, given to the compile and to the link
#   KOVA_FW_FLAGS       firmware: architecture, KOVA_FW_OPT, link-time optimisation, warnings as errors
#   KOVA_HOST_WARNINGS  host: warnings as errors
#   KOVA_FLAGS          the one of the two that this build uses
#   KOVA_FUZZ_UNTRACED_CMP  with KOVA_FUZZ: library sources compiled without comparison tracing
# and, on the host, the target kova_sanitize with the instrumentation that
# KOVA_SANITIZE or KOVA_FUZZ chose.
if(CMAKE_CROSSCOMPILING)
  set(KOVA_LIBRARY kova_fw_core)
  set(KOVA_FW_ARCH -mcpu=cortex-m4 -mthumb -mfloat-abi=soft)
  # Link-time optimisation: the objects carry the compiler's intermediate
  # code (archived with gcc-ar, cmake/arm-none-eabi.cmake) and the image's
  # link optimises across modules; about a tenth less code.
  # -Os, less two transformations that make this image larger without
  # making it faster: the second scheduling pass (it lengthens register
  # lives) and partial inlining; measured on the demo image, 60 and 20
  # bytes less code (tools/footprint.sh), the same instructions in every
  # repaint of the tour on the emulated chip. (Leaving loop invariants in
  # the loops saves 116 bytes more but costs a sixth more instructions in
  # each repaint.)
  set(KOVA_FW_OPT -Os -fno-schedule-insns2 -fno-partial-inlining)
  set(KOVA_FW_FLAGS ${KOVA_FW_ARCH} ${KOVA_FW_OPT} -flto -ffunction-sections -fdata-sections -Wall -Wextra -Werror
      $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>)
  set(KOVA_FLAGS ${KOVA_FW_FLAGS})
  return()
endif()

set(KOVA_LIBRARY kova_host_core)
set(KOVA_HOST_WARNINGS -Wall -Wextra -Werror)
set(KOVA_FLAGS ${KOVA_HOST_WARNINGS})

set(KOVA_INSTRUMENT_COMPILE "")
set(KOVA_INSTRUMENT_LINK "")
# The debug information the sanitizers' reports read: full by default;
# line tables only (-g1) give the reports their files and lines too, at
# about four fifths of the compile time (make test's build takes them).
set(KOVA_SANITIZE_DEBUG -g CACHE STRING "Debug information of a sanitized build: -g, or -g1 for line tables only")
if(KOVA_SANITIZE)
  # float-cast-overflow is not part of "undefined" with GCC: it catches a
  # float converted to an integer type that cannot hold it.
  list(APPEND KOVA_INSTRUMENT_COMPILE -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
       -fno-omit-frame-pointer ${KOVA_SANITIZE_DEBUG})
  list(APPEND KOVA_INSTRUMENT_LINK -fsanitize=address,undefined,float-cast-overflow)
endif()
if(KOVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KOVA_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Everything but the simulated board gets libFuzzer's coverage; only the
  # fuzz targets link its main.
  list(APPEND KOVA_INSTRUMENT_COMPILE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -fno-omit-frame-pointer -g
       -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt)
  list(APPEND KOVA_INSTRUMENT_LINK -fsanitize=address,undefined)
  # Sources of the library whose comparisons are not traced for the
  # fuzzer (their edges still are): the widget type table's walks, which
  # run at every step of the main loop and compare only the table's
  # records, fixed at link time, and the redraw flags; and the touch
  # controller's serial frame on pins, a loop of a fixed number of clocks
  # over pin levels. Their tracing cost a fifth of every execution; runs
  # of a fixed seed and number of executions reach the same coverage
  # without it (docs/reliability.md). lib/CMakeLists.txt applies it.
  set(KOVA_FUZZ_UNTRACED_CMP ${PROJECT_SOURCE_DIR}/lib/gui/kova_types.cpp
      ${PROJECT_SOURCE_DIR}/lib/touch/zr_touch_pins.cpp)
endif()

# The instrumentation as usage requirements of the simulated board's models,
# which every host library links: an application that links kova::host is
# compiled and linked with it too, as its link needs the sanitizers'
# runtime that the library's objects call.
add_library(kova_sanitize INTERFACE)
set_target_properties(kova_sanitize PROPERTIES EXPORT_NAME sanitize)
target_compile_options(kova_sanitize INTERFACE ${KOVA_INSTRUMENT_COMPILE})
target_link_options(kova_sanitize INTERFACE ${KOVA_INSTRUMENT_LINK})
# And for every target of KOVA's own tree, the tools and test helpers that
# do not link the library among them.
add_compile_options(${KOVA_INSTRUMENT_COMPILE})
add_link_options(${KOVA_INSTRUMENT_LINK})
