// SPDX-License-Identifier: MIT
// The per-pixel drawing, as the library drew before its primitives
// streamed; only the names differ.
#include "per_pixel_draw.h"

#include "lcd_st7783.h"

namespace per_pixel {

namespace {

// Shortens a run to end before `limit`: a start of 238 with length 5 and limit 240 leaves 2, and a
// start at or past the limit leaves 0. The sum is taken in 32 bits so it cannot wrap. A negative
// start is not cut here; DiscRun does that for the disc.
uint16_t Clip(int16_t start, uint16_t l, int32_t limit) {
  if ((int32_t)start + (int32_t)l <= limit) return l;
  if (start >= limit) return 0;
  return (uint16_t)(limit - start);
}

// Places the cursor once and lets the controller's counter move on, so it suits only runs that lie
// along the advance of the current mode.
void Stream(int16_t x, int16_t y, uint16_t l, uint16_t color) {
  ZR_LCD_SetCursor2Draw((uint16_t)x, (uint16_t)y);
  for (uint16_t n = 0; n < l; n++) BUS_LCD_WriteData(color);
}

void Pixel(int16_t x, int16_t y, uint16_t color) {
  ZR_LCD_SetCursor2Draw((uint16_t)x, (uint16_t)y);
  BUS_LCD_WriteData(color);
}

// Cuts off what lies above row 0 before drawing: start -4 with length 10 becomes start 0 with
// length 6. The length is signed so that a run wholly above the screen ends up at zero or less and
// is dropped.
void DiscRun(int16_t col, int16_t start, int32_t len, LCD_DIR_t m, uint16_t c) {
  if (start < 0) {
    len += start;
    start = 0;
  }
  if (len <= 0) return;
  DrawStraight(col, start, (uint16_t)len, m, c);
}

uint16_t ClampX(uint16_t x) { return x > 239 ? 239 : x; }
uint16_t ClampY(uint16_t y) { return y > 319 ? 319 : y; }
// Expects a start already below `limit`, which is why callers clamp first; otherwise limit - start
// would wrap. Start 230, size 20 and limit 240 give 10.
uint16_t Fit(uint16_t start, uint16_t size, uint16_t limit) {
  return (uint32_t)start + size > limit ? (uint16_t)(limit - start) : size;
}

}  // namespace

// Directions follow the orientation: in landscape a horizontal line runs along y and a vertical
// one along x. A horizontal line therefore goes with the counter and is streamed, while a vertical
// one crosses it and needs the cursor placed for each pixel.
void DrawStraight(int16_t x, int16_t y, uint16_t l, LCD_DIR_t d, uint16_t color) {
  if (l == 0) return;
  const bool horizontal = d == LCD_DIR_HORIZONTAL;
  if (LCD_DISPLAY_MODE == PORTRAIT) {
    if (horizontal) {
      Stream(x, y, Clip(x, l, LCD_MAXX), color);
    } else {
      l = Clip(y, l, LCD_MAXY);
      for (uint16_t n = 0; n < l; n++) Pixel(x, (int16_t)(y + n), color);
    }
  } else {
    if (horizontal) {
      Stream(x, y, Clip(y, l, LCD_MAXY), color);
    } else {
      l = Clip(x, l, LCD_MAXX);
      for (uint16_t n = 0; n < l; n++) Pixel((int16_t)(x + n), y, color);
    }
  }
}

void DrawFullRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color) {
  if (w == 0 || h == 0) return;
  // `n` is compared as a signed number, so a negative height draws nothing.
  for (uint16_t n = 0; (int16_t)n < h; n++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      DrawStraight(x, (int16_t)(y + n), (uint16_t)w, LCD_DIR_HORIZONTAL, color);
    } else {
      // In landscape the lines of the rectangle lie side by side in x, and `w` extends along y.
      DrawStraight((int16_t)(x + n), y, (uint16_t)w, LCD_DIR_HORIZONTAL, color);
    }
  }
}

// Bresenham's algorithm: one step along the longer axis each time, with a diagonal step whenever
// the error drops below zero. From (0, 0) to (4, 2) the error starts at 2 and the pixels are (0,
// 0), (1, 0), (2, 1), (3, 1) and (4, 2). Both ends are drawn, and equal ends give one pixel.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t color) {
  int16_t dx = (int16_t)(x2 - x1), dy = (int16_t)(y2 - y1);
  const int16_t incx = P_Graphic_sgn(dx), incy = P_Graphic_sgn(dy);
  if (dx < 0) dx = (int16_t)-dx;
  if (dy < 0) dy = (int16_t)-dy;
  const bool x_fast = dx > dy;
  const int16_t pdx = x_fast ? incx : 0, pdy = x_fast ? 0 : incy;
  const int16_t es = x_fast ? dy : dx, el = x_fast ? dx : dy;
  int16_t x = x1, y = y1;
  int16_t err = (int16_t)(el >> 1);
  Pixel(x, y, color);
  for (int16_t t = 0; t < el; t++) {
    err = (int16_t)(err - es);
    if (err < 0) {
      err = (int16_t)(err + el);
      x = (int16_t)(x + incx);
      y = (int16_t)(y + incy);
    } else {
      x = (int16_t)(x + pdx);
      y = (int16_t)(y + pdy);
    }
    Pixel(x, y, color);
  }
}

// Walks one eighth of the circle and uses its symmetry: each step fills the columns cur_x away
// from the centre to half-height cur_y, and those cur_y away to half-height cur_x. For r = 2, d
// starts at -1, then becomes 5, and two steps cover all five columns.
void DrawFullCircle(int16_t xp, int16_t yp, int16_t r, uint16_t c) {
  LCD_DIR_t m = LCD_DIR_VERTICAL;
  if (xp > LCD_MAXX - 1) xp = LCD_MAXX - 1;
  if (yp > LCD_MAXY - 1) yp = LCD_MAXY - 1;
  if (r <= 0) return;
  // Keeps the runs parallel to y in both orientations, as DiscRun's cut at row 0 requires.
  if (LCD_DISPLAY_MODE == LANDSCAPE) m = LCD_DIR_HORIZONTAL;
  int32_t d = 3 - 2 * (int32_t)r;
  uint32_t cur_x = 0, cur_y = (uint32_t)r;
  while (cur_x <= cur_y) {
    if (cur_y > 0) {
      const int16_t start = (int16_t)(yp - (int16_t)cur_y);
      // A length of twice cur_y ends one pixel short of yp + cur_y.
      DiscRun((int16_t)(xp - (int16_t)cur_x), start, 2 * (int32_t)cur_y, m, c);
      DiscRun((int16_t)(xp + (int16_t)cur_x), start, 2 * (int32_t)cur_y, m, c);
    }
    if (cur_x > 0) {
      const int16_t start = (int16_t)(yp - (int16_t)cur_x);
      DiscRun((int16_t)(xp - (int16_t)cur_y), start, 2 * (int32_t)cur_x, m, c);
      DiscRun((int16_t)(xp + (int16_t)cur_y), start, 2 * (int32_t)cur_x, m, c);
    }
    if (d < 0) {
      d += 4 * (int32_t)cur_x + 6;
    } else {
      d += 4 * ((int32_t)cur_x - (int32_t)cur_y) + 10;
      cur_y--;
    }
    cur_x++;
  }
  ZR_Graphic_DrawCircle(xp, yp, r, c);  // the outline, drawn a pixel at a time
}

void DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg) {
  const bool has_glyph = ascii >= 32 && ascii <= 126;
  // A glyph is `height` consecutive words, one for each line: 'A' (65) in a font 16 high starts at
  // word 33 * 16 = 528. Characters outside 32 to 126 have none and become a cell of background.
  const uint16_t* wert = has_glyph ? font->table + (uint8_t)(ascii - 32) * font->height : nullptr;
  // The leftmost pixel is bit 7 in fonts up to 8 wide and bit 15 in wider ones.
  const uint16_t start_maske = font->width <= 8 ? 0x80 : 0x8000;
  for (uint16_t yn = 0; yn < font->height; yn++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      ZR_LCD_SetCursor2Draw(x, (uint16_t)(y + yn));
    } else {
      // The top line takes the highest column and later ones move left, as ZR_LCD_LineStart places
      // them.
      ZR_LCD_SetCursor2Draw((uint16_t)(x + font->height - yn), y);
    }
    const uint16_t row = wert != nullptr ? wert[yn] : 0;
    uint16_t maske = start_maske;
    for (uint16_t xn = 0; xn < font->width; xn++) {
      BUS_LCD_WriteData((row & maske) != 0 ? vg : bg);
      maske >>= 1;
    }
  }
}

void DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  uint16_t pos = LCD_DISPLAY_MODE == PORTRAIT ? x : y;
  for (; *ptr != 0; ptr++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      // The cast turns bytes above 127 into 128 to 255 instead of negative values; they draw blank
      // cells and still advance the position.
      DrawChar(pos, y, (uint8_t)*ptr, font, vg, bg);
    } else {
      DrawChar(x, pos, (uint8_t)*ptr, font, vg, bg);
    }
    pos = (uint16_t)(pos + font->width);
  }
}

void ScreenDrawImage(const ZR_Image* img, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  x = ClampX(x);
  y = ClampY(y);
  if (w == 0 || h == 0) return;
  w = Fit(x, w, LCD_MAXX);
  h = Fit(y, h, LCD_MAXY);
  if (w > img->width) w = img->width;
  if (h > img->height) h = img->height;
  for (uint16_t xp = 0; xp < w; xp++) {
    for (uint16_t yp = 0; yp < h; yp++) {
      // Rows in the table are the full image width apart, even when `w` was cut, so a cropped
      // image shows its top-left part.
      Pixel((int16_t)(x + xp), (int16_t)(y + yp), img->table[yp * img->width + xp]);
    }
  }
}

void ScreenDraw3DFrame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style) {
  x = ClampX(x);
  y = ClampY(y);
  if (w == 0 || h == 0) return;
  w = Fit(x, w, LCD_MAXX);
  h = Fit(y, h, LCD_MAXY);
  if (style != STYLE_RAISED && style != STYLE_LOWERED) return;
  const bool raised = style == STYLE_RAISED;
  const uint16_t greys[4] = {0xFFFF, 0xEF5D, 0x8410, 0x0000};  // light to dark
  // The inner edges are two pixels shorter; the test keeps a size below 2 from wrapping to a huge
  // unsigned length.
  const uint16_t iw = w >= 2 ? (uint16_t)(w - 2) : 0, ih = h >= 2 ? (uint16_t)(h - 2) : 0;
  // The eight edges in drawing order: start, length, direction, grey
  // (raised; lowered takes the opposite end of the greys).
  const struct {
    int sx, sy;
    uint16_t l;
    LCD_DIR_t d;
    int grey;
  } edges[] = {
      {x, y, w, LCD_DIR_HORIZONTAL, 0},          {x, y, h, LCD_DIR_VERTICAL, 0},
      {x + 1, y + 1, iw, LCD_DIR_HORIZONTAL, 1}, {x + 1, y + 1, ih, LCD_DIR_VERTICAL, 1},
      {x + 1, y + h - 2, iw, LCD_DIR_HORIZONTAL, 2}, {x + w - 2, y + 1, ih, LCD_DIR_VERTICAL, 2},
      {x, y + h - 1, w, LCD_DIR_HORIZONTAL, 3},  {x + w - 1, y, h, LCD_DIR_VERTICAL, 3},
  };
  // The order matters at shared corners, where a later edge overwrites an earlier one.
  for (const auto& e : edges) {
    // Each edge as KOVA_ScreenStraight draws it: start kept on the screen,
    // length shortened to it.
    const uint16_t sx = ClampX((uint16_t)e.sx), sy = ClampY((uint16_t)e.sy);
    if (e.l == 0) continue;
    const uint16_t l = e.d == LCD_DIR_HORIZONTAL ? Fit(sx, e.l, LCD_MAXX) : Fit(sy, e.l, LCD_MAXY);
    // Lowered mirrors the index, so grey 0 becomes 3 and light and dark sides change places.
    DrawStraight((int16_t)sx, (int16_t)sy, l, e.d, greys[raised ? e.grey : 3 - e.grey]);
  }
}

}  // namespace per_pixel
