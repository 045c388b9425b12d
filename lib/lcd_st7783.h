// LCD driver: the ST7783 controller on the external-memory bus, presented
// as a logical 240 x 320 RGB565 display with one drawing window, one write
// cursor and one orientation.
//
// Drawing places the cursor with ZR_LCD_SetCursor2Draw and then streams
// pixels to the data port; the controller advances its address after each
// pixel and wraps at the window's edges. Outside a streamed area the
// controller's window is LCD_WINDOW (the whole screen unless the
// application set another) and its entry mode the orientation's.
#ifndef LCD_ST7783_H
#define LCD_ST7783_H

#include <stdint.h>

#include "stm32f4xx.h"

#define LCD_MAXX 240
#define LCD_MAXY 320
#define LCD_PIXEL 76800UL

enum LCD_MODE_t : uint8_t { PORTRAIT = 0, LANDSCAPE = 1 };

typedef struct {
  uint16_t xstart;
  uint16_t ystart;
  uint16_t xend;  // inclusive
  uint16_t yend;  // inclusive
  uint32_t pixel;
} LCD_WINDOW_t;

extern LCD_WINDOW_t LCD_WINDOW;
extern LCD_MODE_t LCD_DISPLAY_MODE;

// Brings up pins, bus and controller; ERROR when the controller does not
// identify itself (then no controller register is written). LCD_WINDOW is
// the whole screen afterwards in either case.
ErrorStatus ZR_LCD_Init(void);
// Places the write cursor; every following data-port write is one pixel.
void ZR_LCD_SetCursor2Draw(uint16_t xpos, uint16_t ypos);
// Fills LCD_WINDOW with one colour.
void ZR_LCD_FillScreen(uint16_t color);
void ZR_LCD_Backlight_On(void);
void ZR_LCD_Backlight_Off(void);
// Reruns the controller sequence with the portrait or (any other value)
// landscape entry mode; LCD_WINDOW and the picture are kept.
void ZR_LCD_SetMode(LCD_MODE_t mode);
// Sets the controller's window and LCD_WINDOW; requires
// xstart <= xend <= 239 and ystart <= yend <= 319.
void ZR_LCD_SetWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend);

// Streams into the rectangle (x0, y0)..(x1, y1), inclusive, on the panel:
// the controller's window becomes the rectangle and the cursor its first
// pixel, so the following data-port writes fill it in the counter's
// advance order, row by row (along x) or column by column (along y).
// ZR_LCD_EndArea gives the window back; LCD_WINDOW is not changed.
void ZR_LCD_SetArea(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1);
// Sets the controller's window back to LCD_WINDOW after ZR_LCD_SetArea.
void ZR_LCD_EndArea(void);
// Entry mode only: the counter advances along y first (true) or along x
// first. The orientation's own advance is along y exactly in landscape
// (ZR_LCD_AlongY); a caller that switches gives it back before returning.
void ZR_LCD_SetAdvance(bool along_y);
bool ZR_LCD_AlongY(void);

// An area costs as many bus accesses as about four cursor placements (its
// four window registers, set and given back, and one placement: 21 against
// 5), so it pays off for more than four runs.
#define LCD_AREA_RUNS 4

// Controller level, used by the functions above.
void P_LCD7783_InitIO(void);
void P_LCD7783_InitFSMC(void);
void P_LCD7783_InitChip(uint16_t mode);
uint16_t P_LCD7783_ReadReg(uint8_t reg_adr);
void P_LCD7783_WriteReg(uint8_t reg_adr, uint16_t reg_value);
void P_LCD7783_Delay(uint32_t nCount);

// Every wait of the bring-up, in passes of the busy loop.
#define LCD_ST7783_DELAY 5000

#endif
