// SPDX-License-Identifier: MIT
// The pixel sink's controller operations for the ST7783 on FSMC bank 1
// region 1: a register file with an address counter, an entry mode and a
// window.
#include "lcd_st7783.h"

#include "kova_board.h"
#include "st7783_regs.h"

static_assert(KOVA_BOARD_DISPLAY_ST7783 == 1, "the board names another display controller");

namespace {

// Register numbers have 8 bits, so 0xFFFF cannot be mistaken for one, not even for register 0xFF.
const uint16_t LCD_WAIT = 0xFFFF;  // marks a wait in the sequence below
// No step in the table may need 0xFFFE as a real value, because P_LCD7783_InitChip replaces it
// with its mode argument.
const uint16_t LCD_ENTRY = 0xFFFE; // value placeholder: the entry mode

typedef struct {
  // Wider than a register number to leave room for the wait marker; it is narrowed to 8 bits only
  // after that test.
  uint16_t reg;  // LCD_WAIT for a pause
  uint16_t value;
} LCD_INIT_STEP_t;

// Power-up sequence of the ST7783, register and value, waits marked.
const LCD_INIT_STEP_t LCD_INIT_SEQUENCE[] = {
    {ST7783_REG_SETUP_FF, 0x0001},
    {ST7783_REG_SETUP_F3, 0x0008},
    {ST7783_REG_DRIVER_OUTPUT, 0x0100},
    {ST7783_REG_DRIVING_WAVE, 0x0700},
    {ST7783_REG_ENTRY_MODE, LCD_ENTRY},
    {ST7783_REG_DISPLAY2, 0x0207},
    {ST7783_REG_DISPLAY3, 0x0000},
    {ST7783_REG_DISPLAY4, 0x0000},
    {ST7783_REG_POWER1, 0x0000},
    {ST7783_REG_POWER2, 0x0005},
    {ST7783_REG_POWER3, 0x0000},
    {ST7783_REG_POWER4, 0x0000},
    {LCD_WAIT, 0},
    {ST7783_REG_POWER1, 0x12B0},
    {LCD_WAIT, 0},
    {ST7783_REG_POWER2, 0x0007},
    {LCD_WAIT, 0},
    {ST7783_REG_POWER3, 0x008B},
    {LCD_WAIT, 0},
    {ST7783_REG_POWER4, 0x1700},
    {LCD_WAIT, 0},
    {ST7783_REG_VCOM, 0x0022},
    {ST7783_REG_GAMMA1, 0x0000},
    {ST7783_REG_GAMMA2, 0x0707},
    {ST7783_REG_GAMMA3, 0x0505},
    {ST7783_REG_GAMMA4, 0x0107},
    {ST7783_REG_GAMMA5, 0x0008},
    {ST7783_REG_GAMMA6, 0x0000},
    {ST7783_REG_GAMMA7, 0x0202},
    {ST7783_REG_GAMMA8, 0x0106},
    {ST7783_REG_GAMMA9, 0x0202},
    {ST7783_REG_GAMMA10, 0x0408},
    {LCD_WAIT, 0},
    {ST7783_REG_WIN_X0, 0x0000},
    {ST7783_REG_WIN_X1, 0x00EF},  // 239
    {ST7783_REG_WIN_Y0, 0x0000},
    {ST7783_REG_WIN_Y1, 0x013F},  // 319
    {ST7783_REG_GATE_SCAN, 0xA700},  // 320 lines
    {ST7783_REG_BASE_IMAGE, 0x0001},
    {ST7783_REG_PANEL_IF, 0x0033},
    {ST7783_REG_FRAME_RATE, 0x000B},
    {ST7783_REG_DISPLAY1, 0x0133},  // display on
    {LCD_WAIT, 0},
};

// The controller's window registers, first and last column, first and last row.
void P_LCD7783_WriteWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  // The parameters come as two corners, but the registers pair first and last column, then first
  // and last row.
  P_LCD7783_WriteReg(ST7783_REG_WIN_X0, xstart);
  P_LCD7783_WriteReg(ST7783_REG_WIN_X1, xend);
  P_LCD7783_WriteReg(ST7783_REG_WIN_Y0, ystart);
  P_LCD7783_WriteReg(ST7783_REG_WIN_Y1, yend);
}

}  // namespace

// ---- Controller level --------------------------------------------------------

void P_LCD7783_Delay(uint32_t nCount) { BOARD_BusyWait(nCount); }

// The data goes to whichever register was selected last, so the two accesses must stay together
// and in this order.
void P_LCD7783_WriteReg(uint8_t reg_adr, uint16_t reg_value) {
  BUS_LCD_WriteIndex(reg_adr);
  BUS_LCD_WriteData(reg_value);
}

uint16_t P_LCD7783_ReadReg(uint8_t reg_adr) {
  BUS_LCD_WriteIndex(reg_adr);
  return BUS_LCD_ReadData();
}

// One timing for reads and writes: address set-up 9, data set-up 7 HCLK.
void P_LCD7783_InitFSMC(void) {
  const FSMC_NORSRAMTimingInitTypeDef timing = {9, 1, 7, 0, 0, 0, FSMC_AccessMode_A};
  P_LCD_FsmcInitBus(&timing);
}

// Blocks for the seven waits in the table, 7 x 5000 = 35000 busy-loop passes, on each call.
void P_LCD7783_InitChip(uint16_t mode) {
  for (const LCD_INIT_STEP_t& step : LCD_INIT_SEQUENCE) {
    if (step.reg == LCD_WAIT) {
      P_LCD7783_Delay(LCD_ST7783_DELAY);
    } else {
      P_LCD7783_WriteReg((uint8_t)step.reg, step.value == LCD_ENTRY ? mode : step.value);
    }
  }
}

// ---- Operations of the pixel sink ---------------------------------------------

bool P_LCD_Start(void) {
  P_LCD7783_InitIO();
  P_LCD7783_Delay(LCD_ST7783_DELAY);
  P_LCD7783_InitFSMC();
  P_LCD7783_Delay(LCD_ST7783_DELAY);
  return P_LCD7783_ReadReg(ST7783_REG_ID) == ST7783_ID;
}

void P_LCD_BringUp(LCD_MODE_t mode) { P_LCD_Orient(mode); }

// The entry mode is part of the sequence, which runs whole again.
void P_LCD_Orient(LCD_MODE_t mode) {
  P_LCD7783_InitChip(mode == PORTRAIT ? ST7783_ENTRY_PORTRAIT : ST7783_ENTRY_LANDSCAPE);
}

void P_LCD_Window(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  P_LCD7783_WriteWindow(xstart, ystart, xend, yend);
}

void ZR_LCD_SetCursor2Draw(uint16_t xpos, uint16_t ypos) {
  P_LCD7783_WriteReg(ST7783_REG_GRAM_X, xpos);
  P_LCD7783_WriteReg(ST7783_REG_GRAM_Y, ypos);
  // Must come last: it routes the following data writes to pixels. The placement costs 2 + 2 + 1 =
  // 5 bus accesses.
  BUS_LCD_WriteIndex(ST7783_REG_GRAM);
}

// The window is written before the cursor, since the placement must leave the graphic memory
// selected.
void ZR_LCD_SetArea(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1) {
  P_LCD7783_WriteWindow(x0, y0, x1, y1);
  ZR_LCD_SetCursor2Draw(x0, y0);
}

// Leaves a window register selected, so the next drawing has to place the cursor again.
void ZR_LCD_EndArea(void) {
  P_LCD7783_WriteWindow(LCD_WINDOW.xstart, LCD_WINDOW.ystart, LCD_WINDOW.xend, LCD_WINDOW.yend);
}

// ---- The pixel sink ------------------------------------------------------------
// Placed at the graphic memory, every data-port write is one pixel.

void ZR_LCD_WritePixel(uint16_t color) { BUS_LCD_WriteData(color); }

void ZR_LCD_WriteRun(uint32_t n, uint16_t color) { BUS_LCD_WriteDataRun(color, n); }

// Also moves the index away from the graphic memory, so call it before placing the cursor or
// opening an area. LCD_DISPLAY_MODE is untouched, so passing ZR_LCD_AlongY() restores the
// orientation's advance.
void ZR_LCD_SetAdvance(bool along_y) {
  P_LCD7783_WriteReg(ST7783_REG_ENTRY_MODE, along_y ? ST7783_ENTRY_LANDSCAPE : ST7783_ENTRY_PORTRAIT);
}

