// SPDX-License-Identifier: MIT
// LCD driver: the display's one pixel sink. It alone talks to the display
// controller and owns the orientation; the graphic primitives and the font
// renderer hand it areas, runs and streams in panel terms and never see
// the controller. Which controller it drives is the board's choice at
// build time: zr_lcd.cpp is the logical display that every board shares,
// and one controller file (lcd_st7783.cpp, lcd_ili9341.cpp) gives the
// operations below that its controller does its own way.
//
// The panel is 240 x 320 RGB565 pixels, always addressed in portrait
// coordinates. Drawing places a stream and then writes its pixels:
// - ZR_LCD_SetCursor2Draw places it at one point of the drawing window
//   (LCD_WINDOW, the whole screen unless the application set another);
//   ZR_LCD_SetArea places it in a rectangle of its own, which
//   ZR_LCD_EndArea gives back.
// - Each ZR_LCD_WritePixel, or each pixel of ZR_LCD_WriteRun, lands where
//   the stream stands and moves it one pixel on along the advance: along x
//   (then to the next row) or along y (then to the next column), wrapping
//   at the edges of the window or area.
// - The orientation decides the advance (along y exactly in landscape,
//   ZR_LCD_AlongY); ZR_LCD_SetAdvance turns it for one drawing, which gives
//   it back before it returns.
// - Text lies along the orientation: ZR_LCD_Along, ZR_LCD_LineStart and
//   ZR_LCD_SetLinesArea say where its cells and lines go.
// Nothing here clips or checks coordinates; the callers keep to the panel.
#ifndef ZR_LCD_H
#define ZR_LCD_H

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

// The drawing window, and the orientation that the driver keeps: drawing
// code asks the sink (ZR_LCD_AlongY, the text placement) instead of
// reading it.
extern LCD_WINDOW_t LCD_WINDOW;
extern LCD_MODE_t LCD_DISPLAY_MODE;

// Brings up pins, bus and controller; ERROR when the controller does not
// identify itself (then no controller register is written). LCD_WINDOW is
// the whole screen afterwards in either case.
ErrorStatus ZR_LCD_Init(void);
// Places the stream at (xpos, ypos) of the drawing window.
void ZR_LCD_SetCursor2Draw(uint16_t xpos, uint16_t ypos);
// Fills LCD_WINDOW with one colour.
void ZR_LCD_FillScreen(uint16_t color);
void ZR_LCD_Backlight_On(void);
void ZR_LCD_Backlight_Off(void);
// The backlight's pin (PB0, active low) made an output, with a pull-up so
// that it stays dark until switched on; every board's bring-up calls it.
void P_LCD_InitBacklight(void);
// Reruns the controller's bring-up in portrait or (any other value)
// landscape; LCD_WINDOW and the picture are kept.
void ZR_LCD_SetMode(LCD_MODE_t mode);
// Sets the drawing window and LCD_WINDOW; requires
// xstart <= xend <= 239 and ystart <= yend <= 319.
void ZR_LCD_SetWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend);

// ---- The pixel sink ------------------------------------------------------------

// Places the stream in the rectangle (x0, y0)..(x1, y1), inclusive, on the
// panel, at its first pixel: the pixels that follow fill it row by row
// (advance along x) or column by column (along y). LCD_WINDOW is kept.
void ZR_LCD_SetArea(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1);
// Gives the drawing window back after ZR_LCD_SetArea.
void ZR_LCD_EndArea(void);
// One pixel where the stream stands; the stream moves on by one.
void ZR_LCD_WritePixel(uint16_t color);
// n pixels of one colour from where the stream stands.
void ZR_LCD_WriteRun(uint32_t n, uint16_t color);
// Advance along y (true) or along x from now on. The orientation's own
// advance is ZR_LCD_AlongY; a drawing that turns it gives it back.
void ZR_LCD_SetAdvance(bool along_y);
bool ZR_LCD_AlongY(void);

typedef struct {
  uint16_t x;
  uint16_t y;
} LCD_POINT_t;

// Text runs along the orientation, its lines turned with it: in portrait
// as written, in landscape a quarter turn clockwise. A block of `lines`
// lines anchored at (x, y) covers, for `len` pixels along its lines,
// columns x .. x + len - 1 and rows y .. y + lines - 1 in portrait, and
// columns x + 1 .. x + lines and rows y .. y + len - 1 in landscape. All
// sums wrap at 16 bits.
// The point n pixels on from (x, y) along the orientation: (x + n, y) in
// portrait, (x, y + n) in landscape.
LCD_POINT_t ZR_LCD_Along(uint16_t x, uint16_t y, uint16_t n);
// First pixel of line `line` (0 the top one) of a block of `lines` lines
// anchored at (x, y): (x, y + line) in portrait, (x + lines - line, y) in
// landscape. A stream placed there takes the line along the advance.
LCD_POINT_t ZR_LCD_LineStart(uint16_t x, uint16_t y, uint16_t line, uint16_t lines);

// The order in which a placed block takes its lines.
enum LCD_LINES_t : uint8_t {
  LCD_LINES_NONE = 0,        // nothing placed: the block does not lie wholly on the panel
  LCD_LINES_TOP_FIRST = 1,   // line 0 first
  LCD_LINES_LAST_FIRST = 2,  // line lines - 1 first
};
// Places an area for the whole block of `lines` lines of `len` pixels
// anchored at (x, y) when it lies wholly on the panel; its pixels then
// follow line by line, each line from its start, in the returned order.
// ZR_LCD_EndArea gives the window back. Places nothing for an empty block.
LCD_LINES_t ZR_LCD_SetLinesArea(uint16_t x, uint16_t y, uint32_t len, uint16_t lines);

// An area costs as much as about four placements of the stream, so it pays
// off for more than four runs.
#define LCD_AREA_RUNS 4

// ---- What a display controller's file gives ------------------------------
//
// Besides ZR_LCD_SetCursor2Draw, ZR_LCD_SetArea, ZR_LCD_EndArea,
// ZR_LCD_WritePixel, ZR_LCD_WriteRun and ZR_LCD_SetAdvance above, each
// controller's file defines these; zr_lcd.cpp calls them.

// Pins and bus up, with the waits they need, then the controller's
// identification read: true when the expected controller answered.
bool P_LCD_Start(void);
// The controller's whole bring-up, leaving it on in orientation `mode`
// with the whole screen as its window. Only after P_LCD_Start said true.
void P_LCD_BringUp(LCD_MODE_t mode);
// Orientation change of ZR_LCD_SetMode: `mode` is PORTRAIT or LANDSCAPE.
void P_LCD_Orient(LCD_MODE_t mode);
// The controller's side of ZR_LCD_SetWindow (LCD_WINDOW is set after it).
void P_LCD_Window(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend);

#endif
