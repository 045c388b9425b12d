// SPDX-License-Identifier: MIT
// ST7783 on the external-memory bus: its own register level, which the
// ST7783 board's pixel sink (zr_lcd.h) runs on, and the driver's tests.
#ifndef LCD_ST7783_H
#define LCD_ST7783_H

#include "zr_lcd.h"
#include "lcd_fsmc.h"

// Register access and bring-up, used by lcd_st7783.cpp and by the
// driver's tests.
static inline void P_LCD7783_InitIO(void) { P_LCD_FsmcInitIO(); }
void P_LCD7783_InitFSMC(void);
void P_LCD7783_InitChip(uint16_t mode);
uint16_t P_LCD7783_ReadReg(uint8_t reg_adr);
void P_LCD7783_WriteReg(uint8_t reg_adr, uint16_t reg_value);
void P_LCD7783_Delay(uint32_t nCount);

// Every wait of the bring-up, in passes of the busy loop.
#define LCD_ST7783_DELAY 5000

#endif
