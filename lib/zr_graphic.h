// SPDX-License-Identifier: MIT
// Graphic primitives: pixels, lines, circles, filled rectangles and discs
// and straight runs in one RGB565 colour, drawn through the LCD driver's
// pixel sink (zr_lcd.h), which alone reaches the display.
//
// Coordinates are signed 16-bit panel coordinates. What lies off the
// panel is not drawn: runs, rectangles, discs, bitmaps and lines are cut
// to it here, the one place that cuts them; a single pixel and the points
// of a circle outline are handed to the sink as their 16-bit pattern.
// A run is one placement of the sink's stream and one run of pixels, in
// either direction (the advance is turned for a run across it and given
// back). A disc is one run per column, a line streams its steps along the
// advance, rectangles and bitmaps fill an area of the sink. The drawing
// window must be the whole screen, as it is unless the application sets
// another.
#ifndef ZR_GRAPHIC_H
#define ZR_GRAPHIC_H

#include <stdint.h>

enum LCD_DIR_t : uint8_t { LCD_DIR_HORIZONTAL = 0, LCD_DIR_VERTICAL = 1 };

void ZR_Graphic_DrawPixel(int16_t xpos, int16_t ypos, uint16_t color);
// Bresenham line including both end points.
void ZR_Graphic_DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t color);
// One-pixel midpoint circle outline.
void ZR_Graphic_DrawCircle(int16_t x0, int16_t y0, int16_t radius, uint16_t color);
// w columns by h rows from (x, y); nothing for w or h zero or negative h.
void ZR_Graphic_DrawFullRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color);
// Filled disc with its outline; the centre is clamped onto the screen,
// radius 0 or negative draws nothing. Unlike the other primitives the disc
// keeps to the panel: its columns and outline points off it are left out,
// and its runs start at row 0 at the latest.
void ZR_Graphic_DrawFullCircle(int16_t xp, int16_t yp, int16_t r, uint16_t c);
// Run of l pixels from (x, y) along d (in the current orientation).
void ZR_Graphic_DrawStraight(int16_t x, int16_t y, uint16_t l, LCD_DIR_t d, uint16_t color);
// The w x h block of colours whose pixel (col, row) is table[row * pitch +
// col], with its top-left corner at (x, y); never rotated.
void ZR_Graphic_DrawBitmap(int16_t x, int16_t y, uint16_t w, uint16_t h, const uint16_t* table, uint16_t pitch);
int16_t P_Graphic_sgn(int16_t x);

// Midpoint circle walk over one octant, shared by the outline, the disc
// and the screen layer's 3D arcs: calls visit(x, y) first for the axis
// point (0, r), then for each step from the top towards the diagonal; the
// last step may end just past it (x > y). All arithmetic is in T, so
// int16_t wraps as 16-bit locals do.
template <typename T, typename Visit>
void P_Graphic_CircleWalk(T r, Visit visit) {
  T f = (T)(1 - r);
  T ddF_x = 0;
  T ddF_y = (T)(-2 * r);
  T x = 0;
  T y = r;
  visit(x, y);
  while (x < y) {
    if (f >= 0) {
      y = (T)(y - 1);
      ddF_y = (T)(ddF_y + 2);
      f = (T)(f + ddF_y);
    }
    x = (T)(x + 1);
    ddF_x = (T)(ddF_x + 2);
    f = (T)(f + ddF_x + 1);
    visit(x, y);
  }
}

#endif
