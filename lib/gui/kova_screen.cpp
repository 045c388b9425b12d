// SPDX-License-Identifier: MIT
// Screen drawing layer: moves start points onto the screen and applies its
// size rules, then draws through the graphic primitives and the font
// renderer. Rectangles and straight runs are shortened by this layer's
// own rule, in screen (portrait) terms, which in landscape differs from
// the panel cut the primitives make along the run; images and every other
// shape are cut at the right and bottom edges by the primitives alone, and
// text by this layer alone, as the font renderer never cuts.
#include "kova_screen.h"

#include "zr_lcd.h"

namespace {

uint16_t P_ClampX(uint16_t x) { return x > LCD_MAXX - 1 ? LCD_MAXX - 1 : x; }
uint16_t P_ClampY(uint16_t y) { return y > LCD_MAXY - 1 ? LCD_MAXY - 1 : y; }

// Shortens `size` so that start + size does not pass `limit`; `start` is
// already on the screen.
uint16_t P_Fit(uint16_t start, uint16_t size, uint16_t limit) {
  return (uint32_t)start + size > limit ? (uint16_t)(limit - start) : size;
}

// Length of an inner edge of a frame: two pixels shorter, never negative.
uint16_t P_Inner(uint16_t size) { return size >= 2 ? (uint16_t)(size - 2) : 0; }

// Whether a point that a ring or a frame computes from its (clamped) start
// lies left of column 0 or above row 0. Such a point is skipped: clamped
// as a wrapped 16-bit value it would land on the far edge of the screen.
bool P_BeforeEdge(int32_t x, int32_t y) { return x < 0 || y < 0; }

// One edge of a 3D frame; see P_BeforeEdge.
void P_FrameEdge(int32_t x, int32_t y, uint16_t l, LCD_DIR_t d, uint16_t c) {
  if (!P_BeforeEdge(x, y)) KOVA_ScreenStraight((uint16_t)x, (uint16_t)y, l, d, c);
}

// One point of a 3D arc; see P_BeforeEdge. Points past the right or
// bottom edge are clamped onto it, as every pixel is.
void P_ArcPoint(int32_t x, int32_t y, uint16_t c) {
  if (!P_BeforeEdge(x, y)) KOVA_ScreenDrawPixel((uint16_t)x, (uint16_t)y, c);
}


// The square of an arrow button: start on the screen, one side that fits
// both ways. False for side 0.
bool P_ArrowSquare(uint16_t* x, uint16_t* y, uint16_t* s) {
  *x = P_ClampX(*x);
  *y = P_ClampY(*y);
  if (*s == 0) return false;
  *s = P_Fit(*x, *s, LCD_MAXX);
  *s = P_Fit(*y, *s, LCD_MAXY);
  return true;
}

// The arrow of a button: a triangle outline in c, inset 4 pixels; a
// button too small for it, or an unknown arrow, shows none.
void P_ArrowLines(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t m, uint16_t c) {
  if (s < 8) return;
  const uint16_t h = s / 2;
  const uint16_t lo = 4, hi = (uint16_t)(s - 4);
  uint16_t ax, ay, bx, by, px, py;
  switch (m) {
    case SARROW_UP:
      ax = lo, ay = hi, bx = hi, by = hi, px = h, py = lo;
      break;
    case SARROW_DOWN:
      ax = lo, ay = lo, bx = hi, by = lo, px = h, py = hi;
      break;
    case SARROW_LEFT:
      ax = hi, ay = lo, bx = hi, by = hi, px = lo, py = h;
      break;
    case SARROW_RIGHT:
      ax = lo, ay = lo, bx = lo, by = hi, px = hi, py = h;
      break;
    default:
      return;
  }
  KOVA_ScreenDrawLine((uint16_t)(x + ax), (uint16_t)(y + ay), (uint16_t)(x + bx), (uint16_t)(y + by), c);
  KOVA_ScreenDrawLine((uint16_t)(x + ax), (uint16_t)(y + ay), (uint16_t)(x + px), (uint16_t)(y + py), c);
  KOVA_ScreenDrawLine((uint16_t)(x + bx), (uint16_t)(y + by), (uint16_t)(x + px), (uint16_t)(y + py), c);
}

// Area of a rectangle, for keeping the largest holes.
uint32_t P_Area(const KOVA_RECT_t& r) { return (uint32_t)r.w * r.h; }

// The fills of one band of rows [y0, y1) of the columns [x0, x1): every
// gap between the holes that span the band.
void P_FillBand(uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, uint16_t c, const KOVA_HOLES_t* holes) {
  uint32_t x = x0;
  while (x < x1) {
    uint32_t gap_end = x1;  // where the next hole begins, right of x
    bool covered = false;
    for (uint8_t n = 0; holes != nullptr && n < holes->n; n++) {
      const KOVA_RECT_t& r = holes->r[n];
      if (r.y > y0 || (uint32_t)r.y + r.h < y1) continue;  // not over the whole band
      const uint32_t left = r.x, right = (uint32_t)r.x + r.w;
      if (left <= x && right > x) {
        x = right;  // under this hole: skip to its end
        covered = true;
        break;
      }
      if (left > x && left < gap_end) gap_end = left;
    }
    if (covered) continue;
    ZR_Graphic_DrawFullRect((int16_t)x, (int16_t)y0, (int16_t)(gap_end - x), (int16_t)(y1 - y0), c);
    x = gap_end;
  }
}

}  // namespace

void KOVA_ScreenDrawPixel(uint16_t xp, uint16_t yp, uint16_t c) {
  ZR_Graphic_DrawPixel((int16_t)P_ClampX(xp), (int16_t)P_ClampY(yp), c);
}

void KOVA_ScreenDrawLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t c) {
  ZR_Graphic_DrawLine((int16_t)P_ClampX(x1), (int16_t)P_ClampY(y1), (int16_t)P_ClampX(x2), (int16_t)P_ClampY(y2),
                      c);
}

void KOVA_ScreenDrawFullRect(uint16_t xp, uint16_t yp, uint16_t w, uint16_t h, uint16_t c) {
  xp = P_ClampX(xp);
  yp = P_ClampY(yp);
  if (w == 0 || h == 0) return;
  w = P_Fit(xp, w, LCD_MAXX);
  h = P_Fit(yp, h, LCD_MAXY);
  ZR_Graphic_DrawFullRect((int16_t)xp, (int16_t)yp, (int16_t)w, (int16_t)h, c);
}

void KOVA_ScreenDrawFullCircle(uint16_t xp, uint16_t yp, uint16_t r, uint16_t c) {
  xp = P_ClampX(xp);
  yp = P_ClampY(yp);
  if (r == 0) return;
  r = P_Fit(xp, r, LCD_MAXX);
  r = P_Fit(yp, r, LCD_MAXY);
  ZR_Graphic_DrawFullCircle((int16_t)xp, (int16_t)yp, (int16_t)r, c);
}

void KOVA_ScreenStraight(uint16_t xp, uint16_t yp, uint16_t l, LCD_DIR_t d, uint16_t c) {
  xp = P_ClampX(xp);
  yp = P_ClampY(yp);
  if (l == 0) return;
  l = d == LCD_DIR_HORIZONTAL ? P_Fit(xp, l, LCD_MAXX) : P_Fit(yp, l, LCD_MAXY);
  ZR_Graphic_DrawStraight((int16_t)xp, (int16_t)yp, l, d, c);
}

void KOVA_ScreenDrawString(uint16_t xp, uint16_t yp, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  xp = P_ClampX(xp);
  yp = P_ClampY(yp);
  if (ptr == nullptr) return;
  // Cell by cell as the font renderer strings them, but only what can
  // show: the cells that start on the screen, each without its rows below
  // the last one. Beyond that the display has no memory to take them. A
  // cell across the right edge still continues at column 0 of its next
  // rows, as the display's stream does.
  const uint16_t rows = P_Fit(yp, font->height, LCD_MAXY);
  if (rows == font->height) {
    const size_t cells = ZR_Font_CellCount(ptr);
    if ((uint32_t)xp + (uint32_t)cells * font->width <= LCD_MAXX) {
      P_Font_DrawCells(xp, yp, ptr, cells, font, vg, bg);  // all on the screen: streamed at once
      return;
    }
  }
  const char* p = ptr;
  for (uint32_t x = xp, code; x < LCD_MAXX && (code = ZR_Font_NextCode(&p)) != 0; x += font->width) {
    ZR_Font_DrawCharRows((uint16_t)x, yp, code, font, vg, bg, rows);
  }
}

void KOVA_ScreenDrawArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t m, uint16_t c1, uint16_t c2) {
  if (!P_ArrowSquare(&x, &y, &s)) return;
  KOVA_ScreenDrawFullRect(x, y, s, s, c1);
  KOVA_ScreenDrawFullRect((uint16_t)(x + 1), (uint16_t)(y + 1), P_Inner(s), P_Inner(s), c2);
  P_ArrowLines(x, y, s, m, c1);
}

void KOVA_ScreenDraw3DFrame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style) {
  x = P_ClampX(x);
  y = P_ClampY(y);
  if (w == 0 || h == 0) return;
  w = P_Fit(x, w, LCD_MAXX);
  h = P_Fit(y, h, LCD_MAXY);
  if (style != STYLE_RAISED && style != STYLE_LOWERED) return;

  // The two rings' colours in drawing order: the light edges of the outer
  // ring, then of the inner ring, then the shadow edges of the inner ring
  // and last of the outer ring, which so own the corners at the bottom
  // left and the top right. Lowered swaps light and shadow.
  const bool raised = style == STYLE_RAISED;
  const uint16_t colours[4] = {(uint16_t)(raised ? KOVA_COL_WHITE : KOVA_COL_BLACK),
                               (uint16_t)(raised ? KOVA_COL_3D_LIGHT : KOVA_COL_3D_SHADOW),
                               (uint16_t)(raised ? KOVA_COL_3D_SHADOW : KOVA_COL_3D_LIGHT),
                               (uint16_t)(raised ? KOVA_COL_BLACK : KOVA_COL_WHITE)};
  // A frame one pixel wide (high) at column (row) 0 has its inner
  // shadow edge at -1.
  const int32_t xr = (int32_t)x + w - 1, yb = (int32_t)y + h - 1;
  for (uint8_t step = 0; step < 4; step++) {
    const int32_t k = (step == 0 || step == 3) ? 0 : 1;  // the ring: 0 outer, 1 inner
    const bool shadow = step >= 2;
    const uint16_t len_x = k != 0 ? P_Inner(w) : w, len_y = k != 0 ? P_Inner(h) : h;
    // Light: the top and left edges; shadow: the bottom and right edges.
    P_FrameEdge(x + k, shadow ? yb - k : y + k, len_x, LCD_DIR_HORIZONTAL, colours[step]);
    P_FrameEdge(shadow ? xr - k : x + k, y + k, len_y, LCD_DIR_VERTICAL, colours[step]);
  }
}

void KOVA_ScreenDraw3DCircle(uint16_t x, uint16_t y, uint16_t r, STYLE_TYP_t style) {
  x = P_ClampX(x);
  y = P_ClampY(y);
  if (r == 0) return;
  r = P_Fit(x, r, LCD_MAXX);
  r = P_Fit(y, r, LCD_MAXY);
  if (style != STYLE_RAISED && style != STYLE_LOWERED) return;

  const bool raised = style == STYLE_RAISED;
  P_KOVA_Screen3DArc(x, y, r, raised ? KOVA_COL_WHITE : KOVA_COL_BLACK, 0);
  P_KOVA_Screen3DArc(x, y, (uint16_t)(r - 1), raised ? KOVA_COL_3D_LIGHT : KOVA_COL_3D_SHADOW, 0);
  P_KOVA_Screen3DArc(x, y, (uint16_t)(r - 1), raised ? KOVA_COL_3D_SHADOW : KOVA_COL_3D_LIGHT, 1);
  P_KOVA_Screen3DArc(x, y, r, raised ? KOVA_COL_BLACK : KOVA_COL_WHITE, 1);
}

void P_KOVA_Screen3DArc(uint16_t xp, uint16_t yp, uint16_t r, uint16_t c, uint8_t m) {
  xp = P_ClampX(xp);
  yp = P_ClampY(yp);
  if (r == 0) return;

  const int32_t cx = xp, cy = yp;
  P_Graphic_CircleWalk((int16_t)r, [=](int16_t x, int16_t y) {
    if (x == 0 && m == 0) {
      P_ArcPoint(cx, cy - y, c);
      P_ArcPoint(cx - y, cy, c);
    } else if (x == 0) {
      P_ArcPoint(cx, cy + y, c);
      P_ArcPoint(cx + y, cy, c);
    } else if (m == 0) {
      P_ArcPoint(cx - y, cy + x, c);
      P_ArcPoint(cx + x, cy - y, c);
      P_ArcPoint(cx - x, cy - y, c);
      P_ArcPoint(cx - y, cy - x, c);
    } else {
      P_ArcPoint(cx + x, cy + y, c);
      P_ArcPoint(cx + y, cy + x, c);
      P_ArcPoint(cx - x, cy + y, c);
      P_ArcPoint(cx + y, cy - x, c);
    }
  });
}

void KOVA_ScreenDrawImage(ZR_Image* img, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  x = P_ClampX(x);
  y = P_ClampY(y);
  if (w == 0 || h == 0) return;
  if (w > img->width) w = img->width;
  if (h > img->height) h = img->height;
  ZR_Graphic_DrawBitmap((int16_t)x, (int16_t)y, w, h, img->table, img->width);
}

// ---- Bodies painted once -------------------------------------------------------

void P_KOVA_ScreenHoleAdd(KOVA_HOLES_t* holes, KOVA_RECT_t r) {
  if (r.w == 0 || r.h == 0) return;
  if (holes->n < KOVA_HOLES_MAX) {
    holes->r[holes->n++] = r;
    return;
  }
  uint8_t smallest = 0;
  for (uint8_t n = 1; n < KOVA_HOLES_MAX; n++) {
    if (P_Area(holes->r[n]) < P_Area(holes->r[smallest])) smallest = n;
  }
  if (P_Area(r) > P_Area(holes->r[smallest])) holes->r[smallest] = r;
}

void P_KOVA_ScreenFillAround(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t c, const KOVA_HOLES_t* holes) {
  x = P_ClampX(x);
  y = P_ClampY(y);
  if (w == 0 || h == 0) return;
  const uint32_t x1 = (uint32_t)x + P_Fit(x, w, LCD_MAXX), y1 = (uint32_t)y + P_Fit(y, h, LCD_MAXY);
  // Bands end where a hole's top or bottom edge lies inside the rectangle.
  for (uint32_t y0 = y; y0 < y1;) {
    uint32_t band_end = y1;
    for (uint8_t n = 0; holes != nullptr && n < holes->n; n++) {
      const uint32_t top = holes->r[n].y, bottom = top + holes->r[n].h;
      if (top > y0 && top < band_end) band_end = top;
      if (bottom > y0 && bottom < band_end) band_end = bottom;
    }
    P_FillBand(x, x1, y0, band_end, c, holes);
    y0 = band_end;
  }
}

bool P_KOVA_ScreenStringArea(uint16_t x, uint16_t y, const char* ptr, const ZR_Font* font, KOVA_RECT_t* r) {
  if (ptr == nullptr || LCD_DISPLAY_MODE != PORTRAIT) return false;
  uint32_t n = 0;
  for (; ptr[n] != 0; n++) {
    if ((uint8_t)ptr[n] >= 0x80) return false;
  }
  const uint32_t w = n * font->width;
  if (x > LCD_MAXX - 1 || (uint32_t)x + w > LCD_MAXX || (uint32_t)y + font->height > LCD_MAXY) return false;
  *r = KOVA_RECT_t{x, y, (uint16_t)w, font->height};
  return true;
}

uint16_t P_KOVA_ScreenBoxInset(uint16_t w, uint16_t h, STYLE_TYP_t style, uint8_t frame_size) {
  if (style == STYLE_RAISED || style == STYLE_LOWERED) return 2;
  uint16_t d = frame_size;
  if (2 * d > w) d = w / 2;
  if (2 * d > h) d = h / 2;
  return d;
}

uint16_t P_KOVA_ScreenDrawBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style, uint8_t frame_size,
                              uint16_t col_frame, uint16_t col_fill, const KOVA_HOLES_t* holes) {
  const uint16_t d = P_KOVA_ScreenBoxInset(w, h, style, frame_size);
  const uint16_t iw = w > 2 * d ? (uint16_t)(w - 2 * d) : 0, ih = h > 2 * d ? (uint16_t)(h - 2 * d) : 0;
  const uint16_t ix = (uint16_t)(x + d), iy = (uint16_t)(y + d);
  if (style == STYLE_RAISED || style == STYLE_LOWERED) {
    // The frame's two rings cover the border: only the inside is filled.
    if (iw == 0 || ih == 0) {
      P_KOVA_ScreenFillAround(x, y, w, h, col_fill, holes);
    } else {
      P_KOVA_ScreenFillAround(ix, iy, iw, ih, col_fill, holes);
    }
    KOVA_ScreenDraw3DFrame(x, y, w, h, style);
    return d;
  }
  if (d == 0 || col_frame == col_fill) {
    P_KOVA_ScreenFillAround(x, y, w, h, d == 0 ? col_fill : col_frame, holes);
    return d;
  }
  // The border's four edges (top and bottom across the whole width), then
  // the inside.
  P_KOVA_ScreenFillAround(x, y, w, d, col_frame, holes);
  P_KOVA_ScreenFillAround(x, (uint16_t)(y + h - d), w, d, col_frame, holes);
  P_KOVA_ScreenFillAround(x, iy, d, ih, col_frame, holes);
  P_KOVA_ScreenFillAround((uint16_t)(x + w - d), iy, d, ih, col_frame, holes);
  P_KOVA_ScreenFillAround(ix, iy, iw, ih, col_fill, holes);
  return d;
}

void P_KOVA_ScreenArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t m, uint16_t c1, uint16_t c2,
                           bool look3d) {
  if (!P_ArrowSquare(&x, &y, &s)) return;
  P_KOVA_ScreenDrawBox(x, y, s, s, look3d ? STYLE_RAISED : STYLE_FLAT, 1, c1, c2, nullptr);
  P_ArrowLines(x, y, s, m, c1);
}
