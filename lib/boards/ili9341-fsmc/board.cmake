# SPDX-License-Identifier: MIT
# The default board with an ILI9341 panel on the same FSMC bus.
set(KOVA_BOARD_DISPLAY lcd_ili9341.cpp lcd_ili9341_fsmc.cpp)
set(KOVA_BOARD_TOUCH PINS)
