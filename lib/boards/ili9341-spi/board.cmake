# SPDX-License-Identifier: MIT
# An ILI9341 panel on SPI1 and an XPT2046 touch controller on SPI2.
set(KOVA_BOARD_DISPLAY lcd_ili9341.cpp lcd_ili9341_spi.cpp)
set(KOVA_BOARD_TOUCH SPI)
