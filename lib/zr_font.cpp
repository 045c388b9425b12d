// SPDX-License-Identifier: MIT
// Character renderer for the fixed-width bitmap fonts.
#include "zr_font.h"

#include <string.h>

#include "lcd_st7783.h"

namespace {

const uint8_t FONT_FIRST = 32;
const uint8_t FONT_LAST = 126;

// Row words of the glyph of `ascii`; null for codes without a glyph, which
// paint a blank cell instead of reading past the table.
const uint16_t* P_Font_Glyph(const ZR_Font* font, uint8_t ascii) {
  if (ascii < FONT_FIRST || ascii > FONT_LAST) return nullptr;
  return font->table + (uint8_t)(ascii - FONT_FIRST) * font->height;
}

// One glyph row, leftmost pixel first: set bits in vg, clear ones in bg.
void P_Font_Row(const uint16_t* glyph, uint16_t yn, const ZR_Font* font, uint16_t vg, uint16_t bg) {
  const uint16_t row = glyph != nullptr ? glyph[yn] : 0;
  uint16_t maske = font->width <= 8 ? 0x80 : 0x8000;
  for (uint16_t xn = 0; xn < font->width; xn++) {
    ZR_LCD_WritePixel((row & maske) != 0 ? vg : bg);
    maske >>= 1;
  }
}

// Paints the cells of the `count` characters at `text` side by side from
// (x, y) through one area, when they all lie on the panel and the area is
// cheaper than a placement per glyph row. Returns false, having drawn
// nothing, otherwise.
bool P_Font_StreamCells(uint16_t x, uint16_t y, const char* text, size_t count, ZR_Font* font, uint16_t vg,
                        uint16_t bg) {
  if (count == 0 || count > LCD_MAXY || font->width == 0) return false;
  if ((uint32_t)font->height * count <= LCD_AREA_RUNS) return false;
  const LCD_LINES_t order = ZR_LCD_SetLinesArea(x, y, (uint32_t)count * font->width, font->height);
  if (order == LCD_LINES_NONE) return false;
  for (uint16_t n = 0; n < font->height; n++) {
    const uint16_t yn = order == LCD_LINES_LAST_FIRST ? (uint16_t)(font->height - 1 - n) : n;
    for (size_t i = 0; i < count; i++) P_Font_Row(P_Font_Glyph(font, (uint8_t)text[i]), yn, font, vg, bg);
  }
  ZR_LCD_EndArea();
  return true;
}

}  // namespace

void ZR_Font_DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg) {
  const char text = (char)ascii;
  if (P_Font_StreamCells(x, y, &text, 1, font, vg, bg)) return;
  ZR_Font_DrawCharRows(x, y, ascii, font, vg, bg, font->height);
}

void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows) {
  // Painted row by row; a row that crosses the last column continues on
  // the next row as the counter wraps.
  const uint16_t* glyph = P_Font_Glyph(font, ascii);
  if (rows > font->height) rows = font->height;
  for (uint16_t yn = 0; yn < rows; yn++) {
    const LCD_POINT_t start = ZR_LCD_LineStart(x, y, yn, font->height);
    ZR_LCD_SetCursor2Draw(start.x, start.y);
    P_Font_Row(glyph, yn, font, vg, bg);
  }
}

void ZR_Font_DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  if (P_Font_StreamCells(x, y, ptr, strlen(ptr), font, vg, bg)) return;
  // Cell after cell along the orientation.
  uint16_t along = 0;
  for (; *ptr != 0; ptr++) {
    const LCD_POINT_t cell = ZR_LCD_Along(x, y, along);
    ZR_Font_DrawChar(cell.x, cell.y, (uint8_t)*ptr, font, vg, bg);
    along = (uint16_t)(along + font->width);
  }
}
