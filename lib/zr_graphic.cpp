// SPDX-License-Identifier: MIT
// Graphic primitives on top of the LCD driver's pixel sink: they cut what
// they draw to the panel and hand the driver areas, runs and streams.
#include "zr_graphic.h"

#include "zr_lcd.h"

namespace {

// The part of the pixels start .. start + len - 1 of one axis that lies on
// the panel's `limit` pixels: first pixel and count (0 when none).
typedef struct {
  uint16_t first;
  uint16_t n;
} P_GRAPHIC_SPAN_t;

P_GRAPHIC_SPAN_t P_Graphic_Span(int32_t start, int32_t len, int32_t limit) {
  int32_t end = start + len;
  if (end > limit) end = limit;
  if (start < 0) start = 0;
  if (end <= start) return P_GRAPHIC_SPAN_t{0, 0};
  return P_GRAPHIC_SPAN_t{(uint16_t)start, (uint16_t)(end - start)};
}

// Pixels of the panel along x (false) or y (true).
int32_t P_Graphic_Limit(bool along_y) { return along_y ? LCD_MAXY : LCD_MAXX; }

// Switches the counter to advance along y or x if the orientation does
// not already; P_Graphic_EndAdvance with the same value switches back.
void P_Graphic_BeginAdvance(bool along_y) {
  if (along_y != ZR_LCD_AlongY()) ZR_LCD_SetAdvance(along_y);
}
void P_Graphic_EndAdvance(bool along_y) {
  if (along_y != ZR_LCD_AlongY()) ZR_LCD_SetAdvance(!along_y);
}

// Run of l pixels from (x, y) along y or x, clipped to the panel at both
// ends; the counter must advance along the run.
void P_Graphic_Run(int32_t x, int32_t y, int32_t l, bool along_y, uint16_t color) {
  const P_GRAPHIC_SPAN_t run = P_Graphic_Span(along_y ? y : x, l, P_Graphic_Limit(along_y));
  const P_GRAPHIC_SPAN_t fixed = P_Graphic_Span(along_y ? x : y, 1, P_Graphic_Limit(!along_y));
  if (run.n == 0 || fixed.n == 0) return;
  if (along_y) {
    ZR_LCD_SetCursor2Draw(fixed.first, run.first);
  } else {
    ZR_LCD_SetCursor2Draw(run.first, fixed.first);
  }
  ZR_LCD_WriteRun(run.n, color);
}

// A sequence of single pixels that streams wherever the next pixel is the
// one the counter advanced to; pixels off the panel are left out.
typedef struct {
  bool along_y;  // how the counter advances
  bool placed;   // the counter stands at (x, y)
  int16_t x, y;
} P_GRAPHIC_PEN_t;

void P_Graphic_PenDraw(P_GRAPHIC_PEN_t& pen, int16_t x, int16_t y, uint16_t color) {
  if (x < 0 || x >= LCD_MAXX || y < 0 || y >= LCD_MAXY) return;
  if (!pen.placed || pen.x != x || pen.y != y) ZR_LCD_SetCursor2Draw((uint16_t)x, (uint16_t)y);
  ZR_LCD_WritePixel(color);
  // Past the last column or row the counter wraps, but (x, y) is then off
  // the panel, where nothing is drawn.
  pen.placed = true;
  pen.x = pen.along_y ? x : (int16_t)(x + 1);
  pen.y = pen.along_y ? (int16_t)(y + 1) : y;
}

// The two columns xp - dx and xp + dx (one for dx 0) of a disc, rows
// yp - h to yp + h; the counter advances along y.
void P_Graphic_DiscColumns(int32_t xp, int32_t yp, int32_t dx, int32_t h, uint16_t c) {
  P_Graphic_Run(xp - dx, yp - h, 2 * h + 1, true, c);
  if (dx != 0) P_Graphic_Run(xp + dx, yp - h, 2 * h + 1, true, c);
}

}  // namespace

int16_t P_Graphic_sgn(int16_t x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

void ZR_Graphic_DrawPixel(int16_t xpos, int16_t ypos, uint16_t color) {
  ZR_LCD_SetCursor2Draw((uint16_t)xpos, (uint16_t)ypos);
  ZR_LCD_WritePixel(color);
}

void ZR_Graphic_DrawStraight(int16_t x, int16_t y, uint16_t l, LCD_DIR_t d, uint16_t color) {
  if (l == 0) return;
  // Horizontal is the orientation's advance direction: along x in
  // portrait, along y in landscape. A run across it streams with the
  // counter switched for it.
  const bool along_y = ZR_LCD_AlongY() == (d == LCD_DIR_HORIZONTAL);
  P_Graphic_BeginAdvance(along_y);
  P_Graphic_Run(x, y, l, along_y, color);
  P_Graphic_EndAdvance(along_y);
}

void ZR_Graphic_DrawFullRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color) {
  if (w == 0 || h <= 0) return;
  // h runs of w pixels along the advance direction, one beside the other:
  // rows in portrait, columns (along y) in landscape.
  const bool along_y = ZR_LCD_AlongY();
  const P_GRAPHIC_SPAN_t run = P_Graphic_Span(along_y ? y : x, (uint16_t)w, P_Graphic_Limit(along_y));
  const P_GRAPHIC_SPAN_t runs = P_Graphic_Span(along_y ? x : y, h, P_Graphic_Limit(!along_y));
  if (run.n == 0 || runs.n == 0) return;
  if (runs.n <= LCD_AREA_RUNS) {
    for (uint16_t n = 0; n < runs.n; n++) {
      const int32_t pos = runs.first + n;
      P_Graphic_Run(along_y ? pos : run.first, along_y ? run.first : pos, run.n, along_y, color);
    }
    return;
  }
  const uint16_t run_last = (uint16_t)(run.first + run.n - 1), runs_last = (uint16_t)(runs.first + runs.n - 1);
  if (along_y) {
    ZR_LCD_SetArea(runs.first, run.first, runs_last, run_last);
  } else {
    ZR_LCD_SetArea(run.first, runs.first, run_last, runs_last);
  }
  ZR_LCD_WriteRun((uint32_t)run.n * runs.n, color);
  ZR_LCD_EndArea();
}

void ZR_Graphic_DrawBitmap(int16_t x, int16_t y, uint16_t w, uint16_t h, const uint16_t* table, uint16_t pitch) {
  const P_GRAPHIC_SPAN_t cols = P_Graphic_Span(x, w, LCD_MAXX);
  const P_GRAPHIC_SPAN_t rows = P_Graphic_Span(y, h, LCD_MAXY);
  if (cols.n == 0 || rows.n == 0) return;
  // The area fills row by row, or column by column when the counter
  // advances along y; the pixels are read from the table in that order,
  // from the first one on the panel.
  const bool along_y = ZR_LCD_AlongY();
  const uint16_t lines = along_y ? cols.n : rows.n, line_len = along_y ? rows.n : cols.n;
  const uint32_t line_step = along_y ? 1 : pitch, pixel_step = along_y ? pitch : 1;
  const uint16_t* first = table + (uint32_t)(rows.first - y) * pitch + (cols.first - x);
  ZR_LCD_SetArea(cols.first, rows.first, (uint16_t)(cols.first + cols.n - 1), (uint16_t)(rows.first + rows.n - 1));
  for (uint16_t l = 0; l < lines; l++) {
    const uint16_t* p = first + l * line_step;
    for (uint16_t n = 0; n < line_len; n++, p += pixel_step) ZR_LCD_WritePixel(*p);
  }
  ZR_LCD_EndArea();
}

void ZR_Graphic_DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t color) {
  int16_t dx = (int16_t)(x2 - x1), dy = (int16_t)(y2 - y1);
  const int16_t incx = P_Graphic_sgn(dx), incy = P_Graphic_sgn(dy);
  if (dx < 0) dx = (int16_t)-dx;
  if (dy < 0) dy = (int16_t)-dy;

  int16_t pdx, pdy, es, el;
  if (dx > dy) {  // x is the fast direction
    pdx = incx;
    pdy = 0;
    es = dy;
    el = dx;
  } else {
    pdx = 0;
    pdy = incy;
    es = dx;
    el = dy;
  }
  const int16_t ddx = incx, ddy = incy;

  // Parallel steps stream when they go the way the counter advances: along
  // y for a line steeper than the diagonal, and upwards. A line whose
  // parallel steps go down is walked back from its other end, where the
  // walk ends with err at el / 2 again (it takes exactly es diagonal
  // steps). Backwards, err in el - es .. el - 1 tells a diagonal step and
  // err in 0 .. el - es - 1 a parallel one, so the same pixels come in the
  // opposite order.
  P_GRAPHIC_PEN_t pen = {dy > dx, false, 0, 0};
  const bool back = pdx + pdy < 0;
  P_Graphic_BeginAdvance(pen.along_y);
  int16_t x = back ? x2 : x1, y = back ? y2 : y1;
  int16_t err = (int16_t)(el >> 1);
  P_Graphic_PenDraw(pen, x, y, color);
  for (int16_t t = 0; t < el; t++) {
    if (back) {
      const bool diagonal = err >= el - es;
      err = (int16_t)(diagonal ? err - el + es : err + es);
      x = (int16_t)(x - (diagonal ? ddx : pdx));
      y = (int16_t)(y - (diagonal ? ddy : pdy));
    } else {
      err = (int16_t)(err - es);
      const bool diagonal = err < 0;
      if (diagonal) err = (int16_t)(err + el);
      x = (int16_t)(x + (diagonal ? ddx : pdx));
      y = (int16_t)(y + (diagonal ? ddy : pdy));
    }
    P_Graphic_PenDraw(pen, x, y, color);
  }
  P_Graphic_EndAdvance(pen.along_y);
}

void ZR_Graphic_DrawCircle(int16_t x0, int16_t y0, int16_t radius, uint16_t color) {
  P_Graphic_CircleWalk(radius, [=](int16_t x, int16_t y) {
    if (x == 0) {
      ZR_Graphic_DrawPixel(x0, (int16_t)(y0 + y), color);
      ZR_Graphic_DrawPixel(x0, (int16_t)(y0 - y), color);
      ZR_Graphic_DrawPixel((int16_t)(x0 + y), y0, color);
      ZR_Graphic_DrawPixel((int16_t)(x0 - y), y0, color);
      return;
    }
    ZR_Graphic_DrawPixel((int16_t)(x0 + x), (int16_t)(y0 + y), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 - x), (int16_t)(y0 + y), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 + x), (int16_t)(y0 - y), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 - x), (int16_t)(y0 - y), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 + y), (int16_t)(y0 + x), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 - y), (int16_t)(y0 + x), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 + y), (int16_t)(y0 - x), color);
    ZR_Graphic_DrawPixel((int16_t)(x0 - y), (int16_t)(y0 - x), color);
  });
}

void ZR_Graphic_DrawFullCircle(int16_t xp, int16_t yp, int16_t r, uint16_t c) {
  if (xp > LCD_MAXX - 1) xp = LCD_MAXX - 1;
  if (yp > LCD_MAXY - 1) yp = LCD_MAXY - 1;
  if (r <= 0) return;

  // The disc is the runs along y of the classic fill (decision D = 3 - 2r,
  // which is 2f + 1 of the midpoint walk: the same points) together with
  // its outline. Per walk point (x, y) up to the diagonal the runs cover
  // the columns xp -/+ x from row yp - y to yp + y - 1 and the columns
  // xp -/+ y from yp - x to yp + x - 1; the outline adds the bottom ends
  // yp + y and yp + x and, one step past the diagonal, nothing new. So each
  // column is one run from yp - h to yp + h: h is y for the columns xp -/+ x,
  // and for the columns xp -/+ y the largest x that still has that y (the
  // columns on the diagonal come once). Walked in 32 bits so that no radius
  // overflows; all columns stream along y.
  P_Graphic_BeginAdvance(true);
  int32_t last_x = 0, last_y = -1;  // the walk point up to the diagonal before this one
  P_Graphic_CircleWalk((int32_t)r, [&](int32_t x, int32_t y) {
    if (last_y >= 0 && y != last_y) {
      if (last_x != last_y) P_Graphic_DiscColumns(xp, yp, last_y, last_x, c);
      last_y = -1;
    }
    if (x > y) return;
    P_Graphic_DiscColumns(xp, yp, x, y, c);
    last_x = x;
    last_y = y;
  });
  if (last_y >= 0 && last_x != last_y) P_Graphic_DiscColumns(xp, yp, last_y, last_x, c);
  P_Graphic_EndAdvance(true);
}
