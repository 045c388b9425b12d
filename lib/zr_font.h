// SPDX-License-Identifier: MIT
// Fixed-width 1-bit bitmap fonts and the character renderer.
//
// A glyph table holds 95 glyphs (codes 32..126), each `height` row words,
// top row first. The leftmost pixel is the most significant used bit:
// bits 7..(8-width) for fonts up to 8 pixels wide, bits 15..(16-width) for
// wider fonts. Every cell is painted opaque (foreground on background).
// Text follows the orientation through the LCD driver's pixel sink, which
// says where cells and glyph rows go (lcd_st7783.h). A text that lies
// wholly on the panel streams through one area of the sink; otherwise it
// is painted cell by cell and row by row, and a row that crosses the last
// column continues on the next row.
#ifndef ZR_FONT_H
#define ZR_FONT_H

#include <stdint.h>

typedef struct ZR_Font_t {
  const uint16_t* table;  // 95 * height row words
  uint16_t width;         // cell width in pixels, 1..16
  uint16_t height;        // cell height in pixels (rows per glyph)
} ZR_Font;

extern const uint16_t Arial_7x10_Table[];
extern const uint16_t Arial_10x15_Table[];
extern const uint16_t Arial_13x19_Table[];
extern ZR_Font Arial_7x10;
extern ZR_Font Arial_10x15;
extern ZR_Font Arial_13x19;

// Paints the cell of `ascii` with its top-left corner at (x, y); codes
// outside 32..126 paint a blank cell in `bg`.
void ZR_Font_DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg);
// The same for the cell's first `rows` glyph rows only (all of them when
// `rows` is the font's height or more).
void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows);
// Paints a zero-terminated string cell by cell; no clipping, no wrap.
void ZR_Font_DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg);

#endif
