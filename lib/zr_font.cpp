// Character renderer for the fixed-width bitmap fonts.
#include "zr_font.h"

#include "lcd_st7783.h"

namespace {

const uint8_t FONT_FIRST = 32;
const uint8_t FONT_LAST = 126;

}  // namespace

void ZR_Font_DrawChar(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg) {
  ZR_Font_DrawCharRows(x, y, ascii, font, vg, bg, font->height);
}

void ZR_Font_DrawCharRows(uint16_t x, uint16_t y, uint8_t ascii, ZR_Font* font, uint16_t vg, uint16_t bg,
                          uint16_t rows) {
  // Codes without a glyph paint a blank cell instead of reading past the table.
  const bool has_glyph = ascii >= FONT_FIRST && ascii <= FONT_LAST;
  const uint16_t* wert = has_glyph ? font->table + (uint8_t)(ascii - FONT_FIRST) * font->height : nullptr;
  const uint16_t start_maske = font->width <= 8 ? 0x80 : 0x8000;
  if (rows > font->height) rows = font->height;

  for (uint16_t yn = 0; yn < rows; yn++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      ZR_LCD_SetCursor2Draw(x, (uint16_t)(y + yn));
    } else {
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

void ZR_Font_DrawString(uint16_t x, uint16_t y, char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg) {
  uint16_t pos = LCD_DISPLAY_MODE == PORTRAIT ? x : y;
  for (; *ptr != 0; ptr++) {
    if (LCD_DISPLAY_MODE == PORTRAIT) {
      ZR_Font_DrawChar(pos, y, (uint8_t)*ptr, font, vg, bg);
    } else {
      ZR_Font_DrawChar(x, pos, (uint8_t)*ptr, font, vg, bg);
    }
    pos = (uint16_t)(pos + font->width);
  }
}
