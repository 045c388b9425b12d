// Graphic primitives on top of the LCD driver's pixel streaming.
#include "zr_graphic.h"

#include "lcd_st7783.h"

namespace {

// Shortens a run that starts at `start` to end at `limit`. A run that
// starts at or past the limit has nothing on the panel; without this check
// its length would turn negative and wrap to tens of thousands of pixels.
uint16_t P_Graphic_Clip(int16_t start, uint16_t l, int32_t limit) {
  if ((int32_t)start + (int32_t)l <= limit) return l;
  if (start >= limit) return 0;
  return (uint16_t)(limit - start);
}

void P_Graphic_Stream(int16_t x, int16_t y, uint16_t l, uint16_t color) {
  ZR_LCD_SetCursor2Draw((uint16_t)x, (uint16_t)y);
  for (uint16_t n = 0; n < l; n++) BUS_LCD_WriteData(color);
}

bool P_Graphic_OnPanel(int32_t x, int32_t y) { return x >= 0 && x < LCD_MAXX && y >= 0 && y < LCD_MAXY; }

// The midpoint circle outline around (x0, y0), each point through `plot`.
template <typename Plot>
void P_Graphic_Outline(int16_t x0, int16_t y0, int16_t radius, Plot plot) {
  P_Graphic_CircleWalk(radius, [=](int16_t x, int16_t y) {
    if (x == 0) {
      plot((int16_t)x0, (int16_t)(y0 + y));
      plot((int16_t)x0, (int16_t)(y0 - y));
      plot((int16_t)(x0 + y), (int16_t)y0);
      plot((int16_t)(x0 - y), (int16_t)y0);
      return;
    }
    plot((int16_t)(x0 + x), (int16_t)(y0 + y));
    plot((int16_t)(x0 - x), (int16_t)(y0 + y));
    plot((int16_t)(x0 + x), (int16_t)(y0 - y));
    plot((int16_t)(x0 - x), (int16_t)(y0 - y));
    plot((int16_t)(x0 + y), (int16_t)(y0 + x));
    plot((int16_t)(x0 - y), (int16_t)(y0 + x));
    plot((int16_t)(x0 + y), (int16_t)(y0 - x));
    plot((int16_t)(x0 - y), (int16_t)(y0 - x));
  });
}

// One column (vertical run) of the filled disc: rows start .. start+len-1,
// moved down to row 0 where it would begin above the panel. A column off
// the panel is left out.
void P_Graphic_DiscRun(int16_t col, int16_t start, int32_t len, LCD_DIR_t m, uint16_t c) {
  if (col < 0 || col >= LCD_MAXX) return;
  if (start < 0) {
    len += start;
    start = 0;
  }
  if (len <= 0) return;
  ZR_Graphic_DrawStraight(col, start, (uint16_t)len, m, c);
}

}  // namespace

int16_t P_Graphic_sgn(int16_t x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

void ZR_Graphic_DrawPixel(int16_t xpos, int16_t ypos, uint16_t color) {
  ZR_LCD_SetCursor2Draw((uint16_t)xpos, (uint16_t)ypos);
  BUS_LCD_WriteData(color);
}

void ZR_Graphic_DrawStraight(int16_t x, int16_t y, uint16_t l, LCD_DIR_t d, uint16_t color) {
  if (l == 0) return;
  const bool horizontal = d == LCD_DIR_HORIZONTAL;
  if (LCD_DISPLAY_MODE == PORTRAIT) {
    if (horizontal) {
      P_Graphic_Stream(x, y, P_Graphic_Clip(x, l, LCD_MAXX), color);
    } else {
      l = P_Graphic_Clip(y, l, LCD_MAXY);
      for (uint16_t n = 0; n < l; n++) ZR_Graphic_DrawPixel(x, (int16_t)(y + n), color);
    }
  } else {
    // Landscape: the controller advances along y, so horizontal runs go
    // along y and stream; vertical runs go along x pixel by pixel.
    if (horizontal) {
      P_Graphic_Stream(x, y, P_Graphic_Clip(y, l, LCD_MAXY), color);
    } else {
      l = P_Graphic_Clip(x, l, LCD_MAXX);
      for (uint16_t n = 0; n < l; n++) ZR_Graphic_DrawPixel((int16_t)(x + n), y, color);
    }
  }
}

void ZR_Graphic_DrawFullRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color) {
  if (w == 0 || h == 0) return;
  for (uint16_t n = 0; (int16_t)n < h; n++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      ZR_Graphic_DrawStraight(x, (int16_t)(y + n), (uint16_t)w, LCD_DIR_HORIZONTAL, color);
    } else {
      ZR_Graphic_DrawStraight((int16_t)(x + n), y, (uint16_t)w, LCD_DIR_HORIZONTAL, color);
    }
  }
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

  int16_t x = x1, y = y1;
  int16_t err = (int16_t)(el >> 1);
  ZR_Graphic_DrawPixel(x, y, color);
  for (int16_t t = 0; t < el; t++) {
    err = (int16_t)(err - es);
    if (err < 0) {
      err = (int16_t)(err + el);
      x = (int16_t)(x + ddx);
      y = (int16_t)(y + ddy);
    } else {
      x = (int16_t)(x + pdx);
      y = (int16_t)(y + pdy);
    }
    ZR_Graphic_DrawPixel(x, y, color);
  }
}

void ZR_Graphic_DrawCircle(int16_t x0, int16_t y0, int16_t radius, uint16_t color) {
  P_Graphic_Outline(x0, y0, radius, [=](int16_t x, int16_t y) { ZR_Graphic_DrawPixel(x, y, color); });
}

void ZR_Graphic_DrawFullCircle(int16_t xp, int16_t yp, int16_t r, uint16_t c) {
  LCD_DIR_t m = LCD_DIR_VERTICAL;
  if (xp > LCD_MAXX - 1) xp = LCD_MAXX - 1;
  if (yp > LCD_MAXY - 1) yp = LCD_MAXY - 1;
  if (r <= 0) return;
  // In landscape the runs along y are the streamed direction.
  if (LCD_DISPLAY_MODE == LANDSCAPE) m = LCD_DIR_HORIZONTAL;

  // The octant's points up to the diagonal, walked in 32 bits so that no
  // radius overflows (the decision D = 3 - 2r of the classic disc fill is
  // 2f + 1 of this walk: the same points). Each gives the columns xp -/+ x
  // (rows yp - y .. yp + y - 1) and xp -/+ y (rows yp - x .. yp + x - 1).
  P_Graphic_CircleWalk((int32_t)r, [=](int32_t x, int32_t y) {
    if (x > y) return;
    if (y > 0) {
      const int16_t start = (int16_t)(yp - (int16_t)y);
      P_Graphic_DiscRun((int16_t)(xp - (int16_t)x), start, 2 * y, m, c);
      P_Graphic_DiscRun((int16_t)(xp + (int16_t)x), start, 2 * y, m, c);
    }
    if (x > 0) {
      const int16_t start = (int16_t)(yp - (int16_t)x);
      P_Graphic_DiscRun((int16_t)(xp - (int16_t)y), start, 2 * x, m, c);
      P_Graphic_DiscRun((int16_t)(xp + (int16_t)y), start, 2 * x, m, c);
    }
  });
  // The outline as ZR_Graphic_DrawCircle draws it, without the points off
  // the panel: a disc touching the right or bottom edge has its outermost
  // column or row one past it.
  P_Graphic_Outline(xp, yp, r, [=](int16_t x, int16_t y) {
    if (P_Graphic_OnPanel(x, y)) ZR_Graphic_DrawPixel(x, y, c);
  });
}
