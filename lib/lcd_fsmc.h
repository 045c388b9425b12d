// SPDX-License-Identifier: MIT
// The display's 16-bit 8080 bus on FSMC bank 1 region 1, as the boards
// with a parallel panel wire it: data lines, strobes, chip select NE1 and
// A19 as the controller's data/command select, so that the index port
// (0x60000000) carries commands and register numbers and the data port
// (0x60100000) their values and the pixels; the backlight on PB0, active
// low. Each controller on this bus brings it up with its own timing.
#ifndef LCD_FSMC_H
#define LCD_FSMC_H

#include "stm32f4xx.h"

// Port clocks, the backlight pin and the bus pins.
void P_LCD_FsmcInitIO(void);
// FSMC clock, bank 1 region 1 as 16-bit SRAM with `timing` for reads and
// writes, then the region mapped.
void P_LCD_FsmcInitBus(const FSMC_NORSRAMTimingInitTypeDef* timing);
// The same with `read` for reads and `write` for writes (the FSMC's
// extended mode), for a controller that reads slower than it writes.
void P_LCD_FsmcInitBusSplit(const FSMC_NORSRAMTimingInitTypeDef* read, const FSMC_NORSRAMTimingInitTypeDef* write);

#endif
