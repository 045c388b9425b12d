// SPDX-License-Identifier: MIT
// The default board: a 240 x 320 RGB565 panel with an ST7783 controller on
// the FSMC's 16-bit 8080 bus (lcd_fsmc.h: bank 1 region 1, A19 as
// register select, backlight PB0), driven by lcd_st7783.cpp; an ADS7843
// touch controller on bit-banged pins with its default calibration
// (board_touch.h).
#ifndef KOVA_BOARD_H
#define KOVA_BOARD_H

#include "board_touch.h"

#define KOVA_BOARD_NAME "default"
#define KOVA_BOARD_TOUCH_PINS 1
#define KOVA_BOARD_DISPLAY_ST7783 1

#endif
