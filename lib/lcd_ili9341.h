// SPDX-License-Identifier: MIT
// ILI9341 on the 16-bit 8080 bus: the command level that the ILI9341
// board's pixel sink (zr_lcd.h) runs on, and the driver's tests.
#ifndef LCD_ILI9341_H
#define LCD_ILI9341_H

#include "lcd_fsmc.h"
#include "zr_lcd.h"

// The bus layer: a command with the data/command line low, a parameter
// or pixel with it high, a read of one data word. On the FSMC these are
// the index and data ports; a controller on another bus replaces these three.
static inline void P_LCD9341_Command(uint8_t cmd) { BUS_LCD_WriteIndex(cmd); }
static inline void P_LCD9341_Data(uint16_t value) { BUS_LCD_WriteData(value); }
static inline uint16_t P_LCD9341_Read(void) { return BUS_LCD_ReadData(); }

// One step of the bring-up: a command, its parameters, then a wait.
typedef struct {
  uint8_t cmd;
  uint8_t count;     // parameters that follow
  uint8_t param[4];
  uint8_t wait_ms;   // after the command, before the next one
} LCD_ILI9341_STEP_t;

// The bring-up, run by P_LCD9341_InitChip; its memory access control step
// takes the orientation's value.
extern const LCD_ILI9341_STEP_t LCD_ILI9341_SEQUENCE[];
extern const uint8_t LCD_ILI9341_STEPS;

// Memory access control per orientation: colour order BGR as the panel's
// filters are laid, and in landscape the row/column exchange, so that the
// memory's column counter runs along the panel's y.
uint8_t P_LCD9341_Madctl(LCD_MODE_t mode);
void P_LCD9341_InitFSMC(void);
void P_LCD9341_InitChip(LCD_MODE_t mode);
// Read ID4: true when the controller answers 0x93 0x41.
bool P_LCD9341_Identify(void);
// `ms` milliseconds of busy wait.
void P_LCD9341_Delay(uint32_t ms);

// Passes of the busy loop per millisecond: 12 HCLK cycles a pass at 168 MHz.
#define LCD_ILI9341_PASSES_PER_MS 14000UL

#endif
