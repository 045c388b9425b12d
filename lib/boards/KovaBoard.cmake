# SPDX-License-Identifier: MIT
# kova_read_board(DIR PREFIX): reads the board configuration in folder DIR
# (its board.cmake) and sets, in the caller's scope, PREFIX_DISPLAY to the
# display controller's files and PREFIX_TOUCH to the touch controller's
# wiring, PINS or SPI. A board.cmake names both (KOVA_BOARD_DISPLAY, one or
# more files of lib/; KOVA_BOARD_TOUCH); a board that names no display or
# no touch wiring stops the configuration with the reason.
function(kova_read_board dir prefix)
  get_filename_component(board ${dir} NAME)
  unset(KOVA_BOARD_DISPLAY)
  unset(KOVA_BOARD_TOUCH)
  include(${dir}/board.cmake)
  if(NOT KOVA_BOARD_DISPLAY)
    message(FATAL_ERROR "board ${board} (${dir}/board.cmake) names no display controller: "
                        "set KOVA_BOARD_DISPLAY to its file(s) of lib/")
  endif()
  if(NOT DEFINED KOVA_BOARD_TOUCH)
    message(FATAL_ERROR "board ${board} (${dir}/board.cmake) names no touch controller: "
                        "set KOVA_BOARD_TOUCH to PINS (ADS7843 on GPIO pins) or SPI (XPT2046 on SPI2)")
  endif()
  if(NOT KOVA_BOARD_TOUCH MATCHES "^(PINS|SPI)$")
    message(FATAL_ERROR "board ${board} (${dir}/board.cmake): KOVA_BOARD_TOUCH must be PINS or SPI, "
                        "not ${KOVA_BOARD_TOUCH}")
  endif()
  set(${prefix}_DISPLAY ${KOVA_BOARD_DISPLAY} PARENT_SCOPE)
  set(${prefix}_TOUCH ${KOVA_BOARD_TOUCH} PARENT_SCOPE)
endfunction()
