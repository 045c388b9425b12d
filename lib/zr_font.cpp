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
// hold, which paint a blank cell instead of reading past a table.
const uint16_t* P_Font_Glyph(const ZR_Font* font, uint32_t code) {
  const uint32_t words = (uint32_t)font->height * P_Font_RowWords(font);
  if (code >= FONT_FIRST && code <= FONT_LAST && font->table != nullptr)
    return font->table + (code - FONT_FIRST) * words;
  if (font->ranges == nullptr) return nullptr;
  for (const ZR_FontRange* r = font->ranges; r->count != 0; r++) {
    if (code >= r->first && code - r->first < r->count) return r->table + (code - r->first) * words;
  }
  return nullptr;
}

// One glyph row, leftmost pixel first: set bits in vg, clear ones in bg.
void P_Font_Row(const uint16_t* glyph, uint16_t yn, const ZR_Font* font, uint16_t vg, uint16_t bg) {
  uint32_t row = 0, maske = 0x80;
  if (font->width > 16) {
    if (glyph != nullptr) row = (uint32_t)glyph[2 * yn] << 16 | glyph[2 * yn + 1];
    maske = 0x80000000u;
  } else {
    if (glyph != nullptr) row = glyph[yn];
    if (font->width > 8) maske = 0x8000;
  }
  for (uint16_t xn = 0; xn < font->width; xn++) {
    ZR_LCD_WritePixel((row & maske) != 0 ? vg : bg);
    maske >>= 1;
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
  for (uint16_t n = 0; n < font->height; n++) {
    const uint16_t yn = order == LCD_LINES_LAST_FIRST ? (uint16_t)(font->height - 1 - n) : n;
    const char* p = text;
    for (size_t i = 0; i < count; i++) P_Font_Row(P_Font_Glyph(font, ZR_Font_NextCode(&p)), yn, font, vg, bg);
  }
  ZR_LCD_EndArea();
  return true;
}

}  // namespace

uint32_t ZR_Font_NextCode(const char** text) {
  const uint8_t* p = (const uint8_t*)*text;
  const uint8_t b = p[0];
  if (b == 0) return 0;
  *text += 1;
  if (b < 0x80) return b;
  // The lead byte gives the sequence's length and the smallest and largest
  // second byte that keep it neither overlong, nor a surrogate
  // (U+D800..U+DFFF), nor above U+10FFFF.
  uint8_t tails, lo = 0x80, hi = 0xBF;
  uint32_t code;
  if (b >= 0xC2 && b <= 0xDF) {
    tails = 1, code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    tails = 2, code = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    tails = 3, code = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return ZR_FONT_NO_CODE;  // a lone tail, or a lead byte that never starts a valid sequence
  }
  // Each byte is looked at only once the ones before it were tails, so the
  // terminator ends the walk.
  if (p[1] < lo || p[1] > hi) return ZR_FONT_NO_CODE;
  for (uint8_t i = 1; i <= tails; i++) {
    if (!P_Font_IsTail(p[i])) return ZR_FONT_NO_CODE;
    code = code << 6 | (p[i] & 0x3F);
  }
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
  // The cell goes through the same paths as a string's cells; a code of
  // 0x80..0xFF is a code point here, written as its UTF-8 pair.
  char text[3] = {(char)ascii, 0, 0};
  if (ascii >= 0x80) text[0] = (char)(0xC0 | ascii >> 6), text[1] = (char)(0x80 | (ascii & 0x3F));
  if (P_Font_StreamCells(x, y, text, 1, font, vg, bg)) return;
  ZR_Font_DrawCharRows(x, y, ascii, font, vg, bg, font->height);
}

void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint32_t code, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows) {
  // Painted row by row; a row that crosses the last column continues on
  // the next row as the counter wraps.
  const uint16_t* glyph = P_Font_Glyph(font, code);
  if (rows > font->height) rows = font->height;
  for (uint16_t yn = 0; yn < rows; yn++) {
    const LCD_POINT_t start = ZR_LCD_LineStart(x, y, yn, font->height);
    ZR_LCD_SetCursor2Draw(start.x, start.y);
    P_Font_Row(glyph, yn, font, vg, bg);
  }
}

void ZR_Font_DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  if (P_Font_StreamCells(x, y, ptr, ZR_Font_CellCount(ptr), font, vg, bg)) return;
  // Cell after cell along the orientation, each as ZR_Font_DrawChar paints it.
  uint16_t along = 0;
  for (const char* p = ptr; *p != 0;) {
    const char* cell_text = p;
    const uint32_t code = ZR_Font_NextCode(&p);
    const LCD_POINT_t cell = ZR_LCD_Along(x, y, along);
    if (!P_Font_StreamCells(cell.x, cell.y, cell_text, 1, font, vg, bg))
      ZR_Font_DrawCharRows(cell.x, cell.y, code, font, vg, bg, font->height);
    along = (uint16_t)(along + font->width);
  }
}
