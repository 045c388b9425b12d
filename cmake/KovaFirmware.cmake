# SPDX-License-Identifier: MIT
# kova_add_firmware(NAME [BOARD <board>] SOURCE...): a firmware image
# NAME.elf (with its link map NAME.map, and NAME.bin and NAME.hex for a
# flasher) from sources that define main, the library with the display
# driver of BOARD (kova::fw_<board>; kova::fw, the KOVA_BOARD board, when
# none is named) and the board bring-up kova::boot.
# After the link it prints the image's footprint (tools/footprint.sh):
# flash and RAM, and each font and image table the image holds.
#
# kova_add_firmware(NAME SOURCE... NO_BOOT LINKER_SCRIPT <file>) leaves
# KOVA's bring-up out (vector table, reset code, SystemInit and _sbrk): for
# an application that brings its own start-up, as a vendor-generated
# project does, with its own linker script. Its vector table must name
# TIM5_IRQHandler and TIM6_DAC_IRQHandler (the library's), its reset code
# enter main, and its _sbrk serve the C library's malloc.
#
# The global properties KOVA_FW_FLAGS (the firmware's compile flags),
# KOVA_FW_LINK_OPTIONS, KOVA_LINKER_SCRIPT and KOVA_FOOTPRINT are set by cmsis_boot/ in a KOVA
# tree and by KOVAConfig.cmake for an installed KOVA.
function(kova_add_firmware name)
  cmake_parse_arguments(PARSE_ARGV 1 FW "NO_BOOT" "BOARD;LINKER_SCRIPT" "")
  get_property(flags GLOBAL PROPERTY KOVA_FW_FLAGS)
  get_property(script GLOBAL PROPERTY KOVA_LINKER_SCRIPT)
  get_property(footprint GLOBAL PROPERTY KOVA_FOOTPRINT)
  add_executable(${name} ${FW_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES SUFFIX .elf)
  target_compile_options(${name} PRIVATE ${flags})
  if(FW_BOARD)
    set(library kova::fw_${FW_BOARD})
  else()
    set(library kova::fw)
  endif()
  if(FW_NO_BOOT)
    if(NOT FW_LINKER_SCRIPT)
      message(FATAL_ERROR "kova_add_firmware(${name} NO_BOOT): LINKER_SCRIPT <file> is required, "
                          "the memory layout of the application's own start-up")
    endif()
    get_filename_component(own_script ${FW_LINKER_SCRIPT} ABSOLUTE)
    get_property(link_options GLOBAL PROPERTY KOVA_FW_LINK_OPTIONS)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${own_script})
    target_link_libraries(${name} PRIVATE ${library})
    target_link_options(${name} PRIVATE ${link_options} -T${own_script})
  else()
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script})
    target_link_libraries(${name} PRIVATE kova::boot ${library})
  endif()
  target_link_options(${name} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${name}>/${name}.map)
  string(REGEX REPLACE "nm$" "" prefix "${CMAKE_NM}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:${name}>/${name}.bin
    COMMAND ${CMAKE_OBJCOPY} -O ihex $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:${name}>/${name}.hex
    COMMAND bash ${footprint} $<TARGET_FILE:${name}> ${prefix}
    COMMENT "Footprint of ${name}.elf"
    VERBATIM)
endfunction()
