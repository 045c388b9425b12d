// SPDX-License-Identifier: MIT
// Character renderer for the fixed-width bitmap fonts, and the UTF-8
// decoder that turns texts into cells.
#include "zr_font.h"

#include "zr_lcd.h"

namespace {

const uint8_t FONT_FIRST = 32;
const uint8_t FONT_LAST = 126;

// Bytes 0x80..0xBF continue a sequence.
bool P_Font_IsTail(uint8_t b) { return (b & 0xC0) == 0x80; }

// Uint16 words of one glyph row: two for rows of more than 16 pixels.
uint16_t P_Font_RowWords(const ZR_Font* font) { return font->width > 16 ? 2 : 1; }

// Row words of the glyph of `code`; null for codes the font does not
// hold, which paint a blank cell instead of reading past a table. The
// table of 32..126 is tried as the first of the font's ranges.
const uint16_t* P_Font_Glyph(const ZR_Font* font, uint32_t code) {
  const uint32_t words = (uint32_t)font->height * P_Font_RowWords(font);
  uint32_t first = FONT_FIRST, count = FONT_LAST - FONT_FIRST + 1;
  const uint16_t* table = font->table;
  const ZR_FontRange* next = font->ranges;
  for (;;) {
    if (table != nullptr && code - first < count) return table + (code - first) * words;
    if (next == nullptr || next->count == 0) return nullptr;
    first = next->first, count = next->count, table = next->table;
    next++;
  }
}

// Row `yn` of the glyph of `code`, leftmost pixel first: set bits in vg,
// clear ones in bg. The row word is moved up so that its leftmost pixel
// is bit 31.
void P_Font_Row(uint32_t code, uint32_t yn, const ZR_Font* font, uint16_t vg, uint16_t bg) {
  const uint16_t* glyph = P_Font_Glyph(font, code);
  uint32_t row = 0;
  if (glyph != nullptr) {
    if (font->width > 16)
      row = (uint32_t)glyph[2 * yn] << 16 | glyph[2 * yn + 1];
    else
      row = (uint32_t)glyph[yn] << (font->width > 8 ? 16 : 24);
  }
  for (uint32_t n = font->width; n != 0; n--) {
    ZR_LCD_WritePixel((int32_t)row < 0 ? vg : bg);
    row <<= 1;
  }
}

// Paints the `count` cells of `text` side by side from (x, y) through one
// area, when they all lie on the panel and the area is cheaper than a
// placement per glyph row. Returns false, having drawn nothing, otherwise.
bool P_Font_StreamCells(uint16_t x, uint16_t y, const char* text, size_t count, ZR_Font* font, uint16_t vg,
                        uint16_t bg) {
  if (count == 0 || count > LCD_MAXY || font->width == 0) return false;
  if ((uint32_t)font->height * count <= LCD_AREA_RUNS) return false;
  const LCD_LINES_t order = ZR_LCD_SetLinesArea(x, y, (uint32_t)count * font->width, font->height);
  if (order == LCD_LINES_NONE) return false;
  for (uint32_t n = 0; n < font->height; n++) {
    const uint32_t yn = order == LCD_LINES_LAST_FIRST ? font->height - 1 - n : n;
    const char* p = text;
    for (size_t i = 0; i < count; i++) P_Font_Row(ZR_Font_NextCode(&p), yn, font, vg, bg);
  }
  ZR_LCD_EndArea();
  return true;
}

}  // namespace

uint32_t ZR_Font_NextCode(const char** text) {
  const uint8_t* p = (const uint8_t*)*text;
  uint32_t code = p[0];
  if (code == 0) return 0;
  *text += 1;
  if (code < 0x80) return code;
  // A lone tail, or a lead byte that never starts a valid sequence.
  if (code < 0xC2 || code > 0xF4) return ZR_FONT_NO_CODE;
  // A lead byte C2..F4 is followed by one (C2..DF), two (E0..EF) or three
  // tails (F0..F4); its bits below the length bits begin the code point.
  const uint32_t tails = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
  code &= 0x3Fu >> tails;
  // Each byte is looked at only once the ones before it were tails, so the
  // terminator ends the walk.
  for (uint32_t i = 1; i <= tails; i++) {
    if (!P_Font_IsTail(p[i])) return ZR_FONT_NO_CODE;
    code = code << 6 | (p[i] & 0x3F);
  }
  // Neither overlong (a code point that one byte fewer holds, as it fits
  // in 5 * tails + 1 bits: below U+0800 in three bytes, below U+10000 in
  // four; two bytes from C2 on never are), nor a surrogate (U+D800..U+DFFF,
  // the code points whose bits above the 11th are 0x1B), nor above U+10FFFF.
  if (code >> (5 * tails + 1) == 0 || code >> 11 == 0x1B || code > 0x10FFFF) return ZR_FONT_NO_CODE;
  *text += tails;
  return code;
}

size_t ZR_Font_CellCount(const char* text) {
  size_t n = 0;
  while (ZR_Font_NextCode(&text) != 0) n++;
  return n;
}

size_t ZR_Font_FitBytes(const char* text, size_t max) {
  const char* end = text;
  for (const char* p = text; ZR_Font_NextCode(&p) != 0 && (size_t)(p - text) <= max;) end = p;
  return (size_t)(end - text);
}

void ZR_Font_DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg) {
  // Painted as the one cell of a string: a code of 0x80..0xFF is a code
  // point here, written as its UTF-8 pair.
  char text[3] = {(char)ascii, 0, 0};
  if (ascii >= 0x80) text[0] = (char)(0xC0 | ascii >> 6), text[1] = (char)(0x80 | (ascii & 0x3F));
  P_Font_DrawCells(x, y, text, 1, font, vg, bg);
}

void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint32_t code, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows) {
  // Painted row by row; a row that crosses the last column continues on
  // the next row as the counter wraps.
  if (rows > font->height) rows = font->height;
  for (uint32_t yn = 0; yn < rows; yn++) {
    const LCD_POINT_t start = ZR_LCD_LineStart(x, y, (uint16_t)yn, font->height);
    ZR_LCD_SetCursor2Draw(start.x, start.y);
    P_Font_Row(code, yn, font, vg, bg);
  }
}

void ZR_Font_DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  P_Font_DrawCells(x, y, ptr, ZR_Font_CellCount(ptr), font, vg, bg);
}

void P_Font_DrawCells(uint16_t x, uint16_t y, const char* text, size_t cells, ZR_Font* font, uint16_t vg,
                      uint16_t bg) {
  if (P_Font_StreamCells(x, y, text, cells, font, vg, bg)) return;
  // Cell after cell along the orientation, each through an area of its own
  // when that pays off, row by row otherwise.
  uint16_t along = 0;
  for (const char* p = text; cells != 0; cells--) {
    const char* cell_text = p;
    const uint32_t code = ZR_Font_NextCode(&p);
    const LCD_POINT_t cell = ZR_LCD_Along(x, y, along);
    if (!P_Font_StreamCells(cell.x, cell.y, cell_text, 1, font, vg, bg))
      ZR_Font_DrawCharRows(cell.x, cell.y, code, font, vg, bg, font->height);
    along = (uint16_t)(along + font->width);
  }
}
