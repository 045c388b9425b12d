# SPDX-License-Identifier: MIT
# The default board: ST7783 on the FSMC, ADS7843 touch on bit-banged pins.
set(KOVA_BOARD_DISPLAY lcd_st7783.cpp)
set(KOVA_BOARD_TOUCH PINS)
