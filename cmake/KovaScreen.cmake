# SPDX-License-Identifier: MIT
# kova_add_screen(TARGET DESCRIPTION <file.json> [STEM <name>] [STUBS])
#
# Runs kovagen on the screen description at build time and adds the
# builders it writes (<name>.cpp, and <name>.h on the include path) to
# TARGET; the description's file name without ".json" is the default
# STEM. STUBS adds <name>_stubs.cpp too: the handlers the description
# names as functions that do nothing, for a program that only shows the
# screens. A bad description fails the build with kovagen's error line.
#
# kovagen runs on the host, also in a firmware build: it is the target
# kova::kovagen (built with KOVA on the host, or installed by the host
# package into the package's prefix), or the program the cache variable
# KOVA_KOVAGEN names, which wins over both. A firmware build taking KOVA
# from its sources has no kovagen of its own and needs KOVA_KOVAGEN.
set(KOVA_KOVAGEN "" CACHE FILEPATH "The host kovagen that kova_add_screen runs (kova::kovagen when empty)")

function(kova_add_screen target)
  cmake_parse_arguments(PARSE_ARGV 1 SCR "STUBS" "DESCRIPTION;STEM" "")
  if(NOT SCR_DESCRIPTION)
    message(FATAL_ERROR "kova_add_screen(${target}): DESCRIPTION <file.json> is required")
  endif()
  if(KOVA_KOVAGEN)
    if(NOT EXISTS ${KOVA_KOVAGEN} OR IS_DIRECTORY ${KOVA_KOVAGEN})
      message(FATAL_ERROR "kova_add_screen(${target}): KOVA_KOVAGEN names no program: '${KOVA_KOVAGEN}'")
    endif()
    set(kovagen ${KOVA_KOVAGEN})
  elseif(TARGET kova::kovagen)
    set(kovagen $<TARGET_FILE:kova::kovagen>)
  else()
    get_property(prefix GLOBAL PROPERTY KOVA_PACKAGE_PREFIX)
    if(prefix)
      set(where "install KOVA's host build into ${prefix} too (docs/packaging.md), or give")
    else()
      set(where "give")
    endif()
    message(FATAL_ERROR "kova_add_screen(${target}): this firmware build needs kovagen built for the host, "
                        "and none was found: ${where} -DKOVA_KOVAGEN=PATH (the kovagen of a host build of KOVA, "
                        "or PREFIX/bin/kovagen of an installed host KOVA)")
  endif()
  get_filename_component(desc ${SCR_DESCRIPTION} ABSOLUTE)
  if(NOT SCR_STEM)
    get_filename_component(SCR_STEM ${desc} NAME_WE)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/kova_screen_${target})
  set(outputs ${dir}/${SCR_STEM}.cpp ${dir}/${SCR_STEM}.h)
  set(stubs "")
  if(SCR_STUBS)
    list(APPEND outputs ${dir}/${SCR_STEM}_stubs.cpp)
    set(stubs --stubs)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${kovagen} ${desc} --out-dir ${dir} --stem ${SCR_STEM} ${stubs}
    DEPENDS ${desc} ${kovagen}
    COMMENT "kovagen ${SCR_DESCRIPTION}"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
