// SPDX-License-Identifier: MIT
// The pixel sink's controller operations for the ILI9341, on the bus layer
// of the board's bus file (lcd_ili9341.h): MIPI display commands, a memory window of columns and pages
// with its write counter, and memory access control for the orientation.
// The controller has no cursor of its own: a placement sets the window
// from the point to the window's far corner and starts a memory write.
#include "lcd_ili9341.h"

#include "ili9341_regs.h"
#include "kova_board.h"

static_assert(KOVA_BOARD_DISPLAY_ILI9341 == 1, "the board names another display controller");

const LCD_ILI9341_STEP_t LCD_ILI9341_SEQUENCE[] = {
    {ILI9341_SWRESET, 0, {0}, ILI9341_RESET_WAIT_MS},        // registers to defaults, sleep in
    {ILI9341_SLPOUT, 0, {0}, ILI9341_SLEEP_OUT_WAIT_MS},     // supplies up
    {ILI9341_COLMOD, 1, {ILI9341_COLMOD_16BIT}, 0},          // RGB565
    {ILI9341_MADCTL, 1, {0}, 0},                             // the orientation's value
    {ILI9341_CASET, 4, {0, 0, 0, ILI9341_COLUMNS - 1}, 0},   // whole screen: columns 0..239
    {ILI9341_PASET, 4, {0, 0, (ILI9341_PAGES - 1) >> 8, (ILI9341_PAGES - 1) & 0xFF}, 0},  // pages 0..319
    {ILI9341_DISPON, 0, {0}, 0},
};
const uint8_t LCD_ILI9341_STEPS = sizeof(LCD_ILI9341_SEQUENCE) / sizeof(LCD_ILI9341_SEQUENCE[0]);

namespace {

bool g_along_y;  // the write counter runs along y (row/column exchange)

// A 16-bit address as its two parameters, high byte first.
void P_LCD9341_Address(uint8_t cmd, uint16_t first, uint16_t last) {
  P_LCD9341_Command(cmd);
  P_LCD9341_Data((uint8_t)(first >> 8));
  P_LCD9341_Data((uint8_t)(first & 0xFF));
  P_LCD9341_Data((uint8_t)(last >> 8));
  P_LCD9341_Data((uint8_t)(last & 0xFF));
}

// The memory window (x0, y0)..(x1, y1) in panel terms, and a memory write
// from its first pixel. With the exchange the columns are the panel's rows.
void P_LCD9341_Place(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1) {
  if (g_along_y) {
    P_LCD9341_Address(ILI9341_CASET, y0, y1);
    P_LCD9341_Address(ILI9341_PASET, x0, x1);
  } else {
    P_LCD9341_Address(ILI9341_CASET, x0, x1);
    P_LCD9341_Address(ILI9341_PASET, y0, y1);
  }
  P_LCD9341_Command(ILI9341_RAMWR);
}

void P_LCD9341_SetMadctl(bool along_y) {
  g_along_y = along_y;
  P_LCD9341_Command(ILI9341_MADCTL);
  P_LCD9341_Data(P_LCD9341_Madctl(along_y ? LANDSCAPE : PORTRAIT));
}

}  // namespace

// ---- Controller level --------------------------------------------------------

void P_LCD9341_Delay(uint32_t ms) { BOARD_BusyWait(ms * LCD_ILI9341_PASSES_PER_MS); }

uint8_t P_LCD9341_Madctl(LCD_MODE_t mode) {
  return mode == PORTRAIT ? ILI9341_MADCTL_BGR : (ILI9341_MADCTL_BGR | ILI9341_MADCTL_MV);
}

void P_LCD9341_InitChip(LCD_MODE_t mode) {
  for (uint8_t i = 0; i < LCD_ILI9341_STEPS; i++) {
    const LCD_ILI9341_STEP_t& step = LCD_ILI9341_SEQUENCE[i];
    P_LCD9341_Command(step.cmd);
    for (uint8_t n = 0; n < step.count; n++) {
      P_LCD9341_Data(step.cmd == ILI9341_MADCTL ? P_LCD9341_Madctl(mode) : step.param[n]);
    }
    if (step.wait_ms != 0) P_LCD9341_Delay(step.wait_ms);
  }
  g_along_y = mode != PORTRAIT;
}

bool P_LCD9341_Identify(void) {
  P_LCD9341_Command(ILI9341_RDID4);
  (void)P_LCD9341_Read();  // dummy
  (void)P_LCD9341_Read();  // IC version
  const uint8_t high = P_LCD9341_Read();
  const uint8_t low = P_LCD9341_Read();
  return high == ILI9341_ID4_HIGH && low == ILI9341_ID4_LOW;
}

// ---- Operations of the pixel sink ---------------------------------------------

bool P_LCD_Start(void) {
  P_LCD9341_BusInit();
  return P_LCD9341_Identify();
}

void P_LCD_BringUp(LCD_MODE_t mode) { P_LCD9341_InitChip(mode); }

// The picture stays: only the memory access control changes.
void P_LCD_Orient(LCD_MODE_t mode) { P_LCD9341_SetMadctl(mode != PORTRAIT); }

// The window is set at every placement, from LCD_WINDOW.
void P_LCD_Window(uint16_t, uint16_t, uint16_t, uint16_t) {}

// A stream placed here wraps at the window's last column to the placed
// column of the next row (the controller's window starts there).
void ZR_LCD_SetCursor2Draw(uint16_t xpos, uint16_t ypos) {
  P_LCD9341_Place(xpos, ypos, LCD_WINDOW.xend, LCD_WINDOW.yend);
}

void ZR_LCD_SetArea(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1) { P_LCD9341_Place(x0, y0, x1, y1); }

void ZR_LCD_EndArea(void) {}

void ZR_LCD_WritePixel(uint16_t color) { P_LCD9341_Pixels(1, color); }

void ZR_LCD_WriteRun(uint32_t n, uint16_t color) { P_LCD9341_Pixels(n, color); }

void ZR_LCD_SetAdvance(bool along_y) { P_LCD9341_SetMadctl(along_y); }
