// SPDX-License-Identifier: MIT
// The ILI9341 SPI board: a 240 x 320 RGB565 panel with an ILI9341
// controller in its 4-wire serial mode on SPI1 (board_lcd_spi.h: SCK PA5,
// MISO PA6, MOSI PA7, chip select PA4, data/command PA3, reset PA2,
// backlight PB0), driven by lcd_ili9341.cpp over lcd_ili9341_spi.cpp; an
// XPT2046 touch controller on SPI2 (board_touch_spi.h) under the panel
// whose fit and calibration points board_touch.h gives.
#ifndef KOVA_BOARD_H
#define KOVA_BOARD_H

#include "board_lcd_spi.h"
#include "board_touch.h"
#include "board_touch_spi.h"

#define KOVA_BOARD_NAME "ili9341-spi"
#define KOVA_BOARD_DISPLAY_ILI9341 1
#define KOVA_BOARD_TOUCH_SPI 1

// The display's serial clock for writes, as a divider of PCLK2 (2, 4, ...
// 256), or 0 for the fastest that keeps the controller's shortest write
// cycle: PCLK2 / 16, 5.25 MHz, 190 ns a cycle against 100 ns. Many modules
// take far more (PCLK2 / 4, 21 MHz, or / 2); a board may name such a
// divider, and the simulated controller then counts the frames clocked
// faster than its minimum. Reads always run within the read cycle.
#define KOVA_BOARD_LCD_SPI_PRESCALER 0

#endif
