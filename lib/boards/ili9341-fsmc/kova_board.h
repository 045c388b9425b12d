// SPDX-License-Identifier: MIT
// The ILI9341 board: a 240 x 320 RGB565 panel with an ILI9341 controller
// on the FSMC's 16-bit 8080 bus wired as the default board's (lcd_fsmc.h:
// bank 1 region 1, A19 as data/command select, backlight PB0), driven by
// lcd_ili9341.cpp; the default board's ADS7843 touch controller on the
// same bit-banged pins with the same calibration (board_touch.h).
#ifndef KOVA_BOARD_H
#define KOVA_BOARD_H

#include "board_touch.h"

#define KOVA_BOARD_NAME "ili9341-fsmc"
#define KOVA_BOARD_TOUCH_PINS 1
#define KOVA_BOARD_DISPLAY_ILI9341 1

#endif
