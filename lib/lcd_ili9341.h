// SPDX-License-Identifier: MIT
// ILI9341: the command level that the ILI9341 boards' pixel sink
// (zr_lcd.h) runs on, and the driver's tests. lcd_ili9341.cpp holds the
// controller's commands; the board's bus file gives the bus layer below:
// lcd_ili9341_fsmc.cpp (the 16-bit 8080 bus on the FSMC) or
// lcd_ili9341_spi.cpp (the 4-wire serial interface on SPI1).
#ifndef LCD_ILI9341_H
#define LCD_ILI9341_H

#include "zr_lcd.h"

// ---- The bus layer ----------------------------------------------------------------

// Pins and bus up, ready for the identification read.
void P_LCD9341_BusInit(void);
// A command: one byte with the data/command line low.
void P_LCD9341_Command(uint8_t cmd);
// One parameter byte of the command, with the line high.
void P_LCD9341_Data(uint8_t value);
// `n` pixels of one colour, after a memory write command.
void P_LCD9341_Pixels(uint32_t n, uint16_t color);
// The next byte of a read command's answer.
uint8_t P_LCD9341_Read(void);

// ---- The controller level ----------------------------------------------------------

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
void P_LCD9341_InitChip(LCD_MODE_t mode);
// Read ID4: true when the controller answers 0x93 0x41.
bool P_LCD9341_Identify(void);
// `ms` milliseconds of busy wait.
void P_LCD9341_Delay(uint32_t ms);

// Passes of the busy loop per millisecond: 12 HCLK cycles a pass at 168 MHz.
#define LCD_ILI9341_PASSES_PER_MS 14000UL

#endif
