// SPDX-License-Identifier: MIT
// LCD driver for the ST7783 on FSMC bank 1 region 1.
#include "lcd_st7783.h"

#include "st7783_regs.h"

LCD_WINDOW_t LCD_WINDOW;
LCD_MODE_t LCD_DISPLAY_MODE;

namespace {

const uint16_t LCD_WAIT = 0xFFFF;  // marks a wait in the sequence below
const uint16_t LCD_ENTRY = 0xFFFE; // value placeholder: the entry mode

typedef struct {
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

void P_LCD7783_AfPins(GPIO_TypeDef* port, const uint8_t* pins, unsigned count) {
  for (unsigned i = 0; i < count; i++) GPIO_PinAFConfig(port, pins[i], GPIO_AF_FSMC);
}

// The controller's window registers, first and last column, first and last row.
void P_LCD7783_WriteWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  P_LCD7783_WriteReg(ST7783_REG_WIN_X0, xstart);
  P_LCD7783_WriteReg(ST7783_REG_WIN_X1, xend);
  P_LCD7783_WriteReg(ST7783_REG_WIN_Y0, ystart);
  P_LCD7783_WriteReg(ST7783_REG_WIN_Y1, yend);
}

}  // namespace

// ---- Controller level --------------------------------------------------------

void P_LCD7783_Delay(uint32_t nCount) { BOARD_BusyWait(nCount); }

void P_LCD7783_WriteReg(uint8_t reg_adr, uint16_t reg_value) {
  BUS_LCD_WriteIndex(reg_adr);
  BUS_LCD_WriteData(reg_value);
}

uint16_t P_LCD7783_ReadReg(uint8_t reg_adr) {
  BUS_LCD_WriteIndex(reg_adr);
  return BUS_LCD_ReadData();
}

void P_LCD7783_InitIO(void) {
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOB | RCC_AHB1Periph_GPIOD | RCC_AHB1Periph_GPIOE, ENABLE);

  // Backlight, active low.
  GPIO_InitTypeDef init;
  init.GPIO_Pin = GPIO_Pin_0;
  init.GPIO_Mode = GPIO_Mode_OUT;
  init.GPIO_Speed = GPIO_Speed_50MHz;
  init.GPIO_OType = GPIO_OType_PP;
  init.GPIO_PuPd = GPIO_PuPd_UP;
  GPIO_Init(GPIOB, &init);

  // Data lines, strobes, chip select and A19 (register select).
  static const uint8_t port_d_pins[] = {0, 1, 4, 5, 7, 8, 9, 10, 14, 15};
  static const uint8_t port_e_pins[] = {3, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  init.GPIO_Mode = GPIO_Mode_AF;
  init.GPIO_Speed = GPIO_Speed_100MHz;
  init.GPIO_OType = GPIO_OType_PP;
  init.GPIO_PuPd = GPIO_PuPd_NOPULL;
  P_LCD7783_AfPins(GPIOD, port_d_pins, sizeof(port_d_pins));
  init.GPIO_Pin = 0xC7B3;
  GPIO_Init(GPIOD, &init);
  P_LCD7783_AfPins(GPIOE, port_e_pins, sizeof(port_e_pins));
  init.GPIO_Pin = 0xFF88;
  GPIO_Init(GPIOE, &init);
}

void P_LCD7783_InitFSMC(void) {
  RCC_AHB3PeriphClockCmd(RCC_AHB3Periph_FSMC, ENABLE);

  FSMC_NORSRAMTimingInitTypeDef timing;
  timing.FSMC_AddressSetupTime = 9;
  timing.FSMC_AddressHoldTime = 1;
  timing.FSMC_DataSetupTime = 7;
  timing.FSMC_BusTurnAroundDuration = 0;
  timing.FSMC_CLKDivision = 0;
  timing.FSMC_DataLatency = 0;
  timing.FSMC_AccessMode = FSMC_AccessMode_A;

  FSMC_NORSRAMInitTypeDef init;
  init.FSMC_Bank = FSMC_Bank1_NORSRAM1;
  init.FSMC_DataAddressMux = FSMC_DataAddressMux_Disable;
  init.FSMC_MemoryType = FSMC_MemoryType_SRAM;
  init.FSMC_MemoryDataWidth = FSMC_MemoryDataWidth_16b;
  init.FSMC_BurstAccessMode = FSMC_BurstAccessMode_Disable;
  init.FSMC_AsynchronousWait = FSMC_AsynchronousWait_Disable;
  init.FSMC_WaitSignalPolarity = FSMC_WaitSignalPolarity_Low;
  init.FSMC_WrapMode = FSMC_WrapMode_Disable;
  init.FSMC_WaitSignalActive = FSMC_WaitSignalActive_BeforeWaitState;
  init.FSMC_WriteOperation = FSMC_WriteOperation_Enable;
  init.FSMC_WaitSignal = FSMC_WaitSignal_Disable;
  init.FSMC_ExtendedMode = FSMC_ExtendedMode_Disable;
  init.FSMC_WriteBurst = FSMC_WriteBurst_Disable;
  init.FSMC_ReadWriteTimingStruct = &timing;
  init.FSMC_WriteTimingStruct = &timing;
  FSMC_NORSRAMInit(&init);
  FSMC_NORSRAMCmd(FSMC_Bank1_NORSRAM1, ENABLE);
}

void P_LCD7783_InitChip(uint16_t mode) {
  for (const LCD_INIT_STEP_t& step : LCD_INIT_SEQUENCE) {
    if (step.reg == LCD_WAIT) {
      P_LCD7783_Delay(LCD_ST7783_DELAY);
    } else {
      P_LCD7783_WriteReg((uint8_t)step.reg, step.value == LCD_ENTRY ? mode : step.value);
    }
  }
}

// ---- Logical display -------------------------------------------------------

ErrorStatus ZR_LCD_Init(void) {
  ErrorStatus result = ERROR;
  P_LCD7783_InitIO();
  P_LCD7783_Delay(LCD_ST7783_DELAY);
  P_LCD7783_InitFSMC();
  P_LCD7783_Delay(LCD_ST7783_DELAY);
  if (P_LCD7783_ReadReg(ST7783_REG_ID) == ST7783_ID) {
    result = SUCCESS;
    P_LCD7783_InitChip(ST7783_ENTRY_PORTRAIT);
    LCD_DISPLAY_MODE = PORTRAIT;
    ZR_LCD_Backlight_On();
  }
  LCD_WINDOW.xstart = 0;
  LCD_WINDOW.ystart = 0;
  LCD_WINDOW.xend = LCD_MAXX - 1;
  LCD_WINDOW.yend = LCD_MAXY - 1;
  LCD_WINDOW.pixel = LCD_PIXEL;
  return result;
}

void ZR_LCD_SetCursor2Draw(uint16_t xpos, uint16_t ypos) {
  P_LCD7783_WriteReg(ST7783_REG_GRAM_X, xpos);
  P_LCD7783_WriteReg(ST7783_REG_GRAM_Y, ypos);
  BUS_LCD_WriteIndex(ST7783_REG_GRAM);
}

void ZR_LCD_FillScreen(uint16_t color) {
  ZR_LCD_SetCursor2Draw(LCD_WINDOW.xstart, LCD_WINDOW.ystart);
  ZR_LCD_WriteRun(LCD_WINDOW.pixel, color);
}

void ZR_LCD_Backlight_On(void) { GPIO_WriteBitResetReg(GPIOB, GPIO_Pin_0); }
void ZR_LCD_Backlight_Off(void) { GPIO_WriteBitSetReg(GPIOB, GPIO_Pin_0); }

void ZR_LCD_SetMode(LCD_MODE_t mode) {
  if (mode == PORTRAIT) {
    P_LCD7783_InitChip(ST7783_ENTRY_PORTRAIT);
    LCD_DISPLAY_MODE = PORTRAIT;
  } else {
    P_LCD7783_InitChip(ST7783_ENTRY_LANDSCAPE);
    LCD_DISPLAY_MODE = LANDSCAPE;
  }
}

void ZR_LCD_SetWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  P_LCD7783_WriteWindow(xstart, ystart, xend, yend);
  LCD_WINDOW.xstart = xstart;
  LCD_WINDOW.ystart = ystart;
  LCD_WINDOW.xend = xend;
  LCD_WINDOW.yend = yend;
  LCD_WINDOW.pixel = (uint32_t)(xend - xstart + 1) * (uint32_t)(yend - ystart + 1);
}

void ZR_LCD_SetArea(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1) {
  P_LCD7783_WriteWindow(x0, y0, x1, y1);
  ZR_LCD_SetCursor2Draw(x0, y0);
}

void ZR_LCD_EndArea(void) {
  P_LCD7783_WriteWindow(LCD_WINDOW.xstart, LCD_WINDOW.ystart, LCD_WINDOW.xend, LCD_WINDOW.yend);
}

// ---- The pixel sink ------------------------------------------------------------
// Placed at the graphic memory, every data-port write is one pixel.

void ZR_LCD_WritePixel(uint16_t color) { BUS_LCD_WriteData(color); }

void ZR_LCD_WriteRun(uint32_t n, uint16_t color) {
  for (uint32_t i = 0; i < n; i++) BUS_LCD_WriteData(color);
}

void ZR_LCD_SetAdvance(bool along_y) {
  P_LCD7783_WriteReg(ST7783_REG_ENTRY_MODE, along_y ? ST7783_ENTRY_LANDSCAPE : ST7783_ENTRY_PORTRAIT);
}

bool ZR_LCD_AlongY(void) { return LCD_DISPLAY_MODE != PORTRAIT; }

LCD_POINT_t ZR_LCD_Along(uint16_t x, uint16_t y, uint16_t n) {
  if (ZR_LCD_AlongY()) return LCD_POINT_t{x, (uint16_t)(y + n)};
  return LCD_POINT_t{(uint16_t)(x + n), y};
}

LCD_POINT_t ZR_LCD_LineStart(uint16_t x, uint16_t y, uint16_t line, uint16_t lines) {
  if (ZR_LCD_AlongY()) return LCD_POINT_t{(uint16_t)(x + lines - line), y};
  return LCD_POINT_t{x, (uint16_t)(y + line)};
}

LCD_LINES_t ZR_LCD_SetLinesArea(uint16_t x, uint16_t y, uint32_t len, uint16_t lines) {
  if (len == 0 || lines == 0) return LCD_LINES_NONE;
  if (ZR_LCD_AlongY()) {
    // Lines are columns from x + lines down to x + 1; the area fills
    // column by column from its left edge, so the last line comes first.
    if ((uint32_t)x + lines > LCD_MAXX - 1 || y + len > LCD_MAXY) return LCD_LINES_NONE;
    ZR_LCD_SetArea((uint16_t)(x + 1), y, (uint16_t)(x + lines), (uint16_t)(y + len - 1));
    return LCD_LINES_LAST_FIRST;
  }
  if (x + len > LCD_MAXX || (uint32_t)y + lines > LCD_MAXY) return LCD_LINES_NONE;
  ZR_LCD_SetArea(x, y, (uint16_t)(x + len - 1), (uint16_t)(y + lines - 1));
  return LCD_LINES_TOP_FIRST;
}
