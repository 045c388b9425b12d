// SPDX-License-Identifier: MIT
// The ILI9341's bus layer on the 16-bit 8080 bus of FSMC bank 1 region 1
// (lcd_fsmc.h): a command is an index-port write, a parameter or a pixel
// a data-port write, a read one data-port read.
#include "lcd_fsmc.h"
#include "lcd_ili9341.h"

// Writes: 12 HCLK a cycle (71 ns), the strobe low 8 and high 4. Reads of
// the identification need 160 ns a cycle and 45 ns low: 30 HCLK, 15 low.
void P_LCD9341_BusInit(void) {
  static const FSMC_NORSRAMTimingInitTypeDef read = {15, 1, 15, 0, 0, 0, FSMC_AccessMode_A};
  static const FSMC_NORSRAMTimingInitTypeDef write = {3, 1, 8, 0, 0, 0, FSMC_AccessMode_A};
  P_LCD_FsmcInitIO();
  P_LCD_FsmcInitBusSplit(&read, &write);
}

void P_LCD9341_Command(uint8_t cmd) { BUS_LCD_WriteIndex(cmd); }

void P_LCD9341_Data(uint8_t value) { BUS_LCD_WriteData(value); }

void P_LCD9341_Pixels(uint32_t n, uint16_t color) {
  for (uint32_t i = 0; i < n; i++) BUS_LCD_WriteData(color);
}

uint8_t P_LCD9341_Read(void) { return (uint8_t)BUS_LCD_ReadData(); }
