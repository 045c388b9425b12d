// SPDX-License-Identifier: MIT
// The drawing that the streamed primitives replaced, kept as the oracle of
// the tests that compare them: runs across the advance direction, discs and
// images a cursor placement per pixel, rectangles a streamed run per row,
// text a streamed run per glyph row. Same arguments and the same pixels on
// the panel as the library functions of the same name.
#ifndef PER_PIXEL_DRAW_H
#define PER_PIXEL_DRAW_H

#include <stdint.h>

#include "kova_screen.h"

namespace per_pixel {

void DrawStraight(int16_t x, int16_t y, uint16_t l, LCD_DIR_t d, uint16_t color);
void DrawFullRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t color);
void DrawFullCircle(int16_t xp, int16_t yp, int16_t r, uint16_t c);
void DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg);
void DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg);
// The screen layer's image and 3D frame, start points and sizes kept on
// the screen as KOVA_ScreenDrawImage and KOVA_ScreenDraw3DFrame do.
void ScreenDrawImage(const ZR_Image* img, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
void ScreenDraw3DFrame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style);

}  // namespace per_pixel

#endif
