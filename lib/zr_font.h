// SPDX-License-Identifier: MIT
// Fixed-width 1-bit bitmap fonts and the character renderer.
//
// Texts are UTF-8: each character (code point) takes one cell. A byte that
// does not start a valid sequence (a lone continuation byte, a lead byte
// whose sequence is cut short, an overlong form, a surrogate, a code point
// above U+10FFFF) is a character of its own that has no glyph, so a stray
// byte 0x80..0xFF still takes one cell. A code point the font does not
// hold paints a blank cell. Decoding never reads past the terminator.
//
// A glyph is `height` rows, top row first; the leftmost pixel is the most
// significant used bit of its row word: bits 7..(8-width) for fonts up to
// 8 pixels wide, bits 15..(16-width) up to 16 pixels, and bits
// 31..(32-width) for wider fonts, whose 32-bit row words are stored as two
// uint16 words each, the high half first. Every cell is painted opaque
// (foreground on background).
//
// `table` holds the glyphs of codes 32..126 (95 glyphs, in code order).
// A font may hold more code points in `ranges` after it, an array of
// ZR_FontRange records ended by one of count 0; a font that names no
// ranges holds 32..126 only. A font whose `table` is null holds only its
// ranges (a digits font, say).
//
// Text follows the orientation through the LCD driver's pixel sink, which
// says where cells and glyph rows go (zr_lcd.h). A text that lies
// wholly on the panel streams through one area of the sink; otherwise it
// is painted cell by cell and row by row, and a row that crosses the last
// column continues on the next row.
#ifndef ZR_FONT_H
#define ZR_FONT_H

#include <stddef.h>
#include <stdint.h>

// Code points first .. first + count - 1, their glyphs one after the
// other in `table`, in the row layout of the font that names the range.
typedef struct ZR_FontRange_t {
  uint32_t first;
  uint16_t count;  // 0 ends a font's list of ranges
  const uint16_t* table;
} ZR_FontRange;

typedef struct ZR_Font_t {
  const uint16_t* table;        // glyphs of 32..126; null: none
  uint16_t width;               // cell width in pixels, 1..32
  uint16_t height;              // cell height in pixels (rows per glyph)
  // Further code points; null: none. Given a default, so a descriptor
  // written with the first three fields alone still compiles cleanly.
  const ZR_FontRange* ranges = nullptr;
} ZR_Font;

// What the decoder gives for a byte that starts no valid sequence.
#define ZR_FONT_NO_CODE 0xFFFFFFFFu

extern const uint16_t Arial_7x10_Table[];
extern const uint16_t Arial_10x15_Table[];
extern const uint16_t Arial_13x19_Table[];
extern ZR_Font Arial_7x10;
extern ZR_Font Arial_10x15;
extern ZR_Font Arial_13x19;

// The same three fonts with the Latin-1 Supplement (U+00A0..U+00FF) after
// their ASCII glyphs; each range is a table of its own, linked only into
// an image that uses the font.
extern const uint16_t Arial_7x10_Latin1_Table[];
extern const uint16_t Arial_10x15_Latin1_Table[];
extern const uint16_t Arial_13x19_Latin1_Table[];
extern ZR_Font Arial_7x10_Latin1;
extern ZR_Font Arial_10x15_Latin1;
extern ZR_Font Arial_13x19_Latin1;

// Large digits for readouts, 24x40 with 32-bit rows, holding only
// ' ', '%', '+', ',', '-', '.', '0'..'9', ':', 'C' and U+00B0 (degree).
extern ZR_Font Digits_24x40;

// Decodes the character at `*text` and moves `*text` past it: a code
// point, or ZR_FONT_NO_CODE for a byte that starts no valid sequence
// (then `*text` moves by that byte alone). At the terminator it returns 0
// and leaves `*text` there.
uint32_t ZR_Font_NextCode(const char** text);
// Cells of a zero-terminated UTF-8 text: one per character. Every width
// a widget lays out is this count times the font's width.
size_t ZR_Font_CellCount(const char* text);
// Bytes of the longest start of `text` that holds whole characters only
// and at most `max` bytes: what fits in a field of `max` bytes plus the
// terminator without cutting a character in half.
size_t ZR_Font_FitBytes(const char* text, size_t max);

// Paints the cell of character code `ascii` (a code point up to 255) with
// its top-left corner at (x, y); a code without a glyph paints a blank
// cell in `bg`.
void ZR_Font_DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg);
// The cell of code point `code` (ZR_FONT_NO_CODE: blank) with its first
// `rows` glyph rows only (all of them when `rows` is the font's height or
// more).
void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint32_t code, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows);
// Paints a zero-terminated UTF-8 string cell by cell; no clipping, no wrap.
void ZR_Font_DrawString(uint16_t x, uint16_t y, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg);
// ZR_Font_DrawString for a caller that has counted the text's `cells`
// already (ZR_Font_CellCount), so that the text is not walked again.
void P_Font_DrawCells(uint16_t x, uint16_t y, const char* text, size_t cells, ZR_Font* font, uint16_t vg,
                      uint16_t bg);

#endif
