// SPDX-License-Identifier: MIT
// The logical display that every board shares: the drawing window, the
// orientation and the text placement; the controller's own operations come
// from the board's controller file.
#include "zr_lcd.h"

LCD_WINDOW_t LCD_WINDOW;
LCD_MODE_t LCD_DISPLAY_MODE;

namespace {

void P_LCD_StoreWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  LCD_WINDOW.xstart = xstart;
  LCD_WINDOW.ystart = ystart;
  LCD_WINDOW.xend = xend;
  LCD_WINDOW.yend = yend;
  LCD_WINDOW.pixel = (uint32_t)(xend - xstart + 1) * (uint32_t)(yend - ystart + 1);
}

}  // namespace

ErrorStatus ZR_LCD_Init(void) {
  ErrorStatus result = ERROR;
  if (P_LCD_Start()) {
    result = SUCCESS;
    P_LCD_BringUp(PORTRAIT);
    LCD_DISPLAY_MODE = PORTRAIT;
    ZR_LCD_Backlight_On();
  }
  P_LCD_StoreWindow(0, 0, LCD_MAXX - 1, LCD_MAXY - 1);
  return result;
}

void ZR_LCD_FillScreen(uint16_t color) {
  ZR_LCD_SetCursor2Draw(LCD_WINDOW.xstart, LCD_WINDOW.ystart);
  ZR_LCD_WriteRun(LCD_WINDOW.pixel, color);
}

void ZR_LCD_Backlight_On(void) { GPIO_WriteBitResetReg(GPIOB, GPIO_Pin_0); }
void ZR_LCD_Backlight_Off(void) { GPIO_WriteBitSetReg(GPIOB, GPIO_Pin_0); }

void P_LCD_InitBacklight(void) {
  GPIO_InitTypeDef init;
  init.GPIO_Pin = GPIO_Pin_0;
  init.GPIO_Mode = GPIO_Mode_OUT;
  init.GPIO_Speed = GPIO_Speed_50MHz;
  init.GPIO_OType = GPIO_OType_PP;
  init.GPIO_PuPd = GPIO_PuPd_UP;
  GPIO_Init(GPIOB, &init);
}

void ZR_LCD_SetMode(LCD_MODE_t mode) {
  if (mode != PORTRAIT) mode = LANDSCAPE;
  P_LCD_Orient(mode);
  LCD_DISPLAY_MODE = mode;
}

void ZR_LCD_SetWindow(uint16_t xstart, uint16_t ystart, uint16_t xend, uint16_t yend) {
  P_LCD_Window(xstart, ystart, xend, yend);
  P_LCD_StoreWindow(xstart, ystart, xend, yend);
}

bool ZR_LCD_AlongY(void) { return LCD_DISPLAY_MODE != PORTRAIT; }

LCD_POINT_t ZR_LCD_Along(uint16_t x, uint16_t y, uint16_t n) {
  if (ZR_LCD_AlongY()) return LCD_POINT_t{x, (uint16_t)(y + n)};
  return LCD_POINT_t{(uint16_t)(x + n), y};
}

LCD_POINT_t ZR_LCD_LineStart(uint16_t x, uint16_t y, uint16_t line, uint16_t lines) {
  if (ZR_LCD_AlongY()) return LCD_POINT_t{(uint16_t)(x + lines - line), y};
  return LCD_POINT_t{x, (uint16_t)(y + line)};
}

LCD_LINES_t ZR_LCD_SetLinesArea(uint16_t x, uint16_t y, uint32_t len, uint16_t lines) {
  if (len == 0 || lines == 0) return LCD_LINES_NONE;
  if (ZR_LCD_AlongY()) {
    // Lines are columns from x + lines down to x + 1; the area fills
    // column by column from its left edge, so the last line comes first.
    if ((uint32_t)x + lines > LCD_MAXX - 1 || y + len > LCD_MAXY) return LCD_LINES_NONE;
    ZR_LCD_SetArea((uint16_t)(x + 1), y, (uint16_t)(x + lines), (uint16_t)(y + len - 1));
    return LCD_LINES_LAST_FIRST;
  }
  if (x + len > LCD_MAXX || (uint32_t)y + lines > LCD_MAXY) return LCD_LINES_NONE;
  ZR_LCD_SetArea(x, y, (uint16_t)(x + len - 1), (uint16_t)(y + lines - 1));
  return LCD_LINES_TOP_FIRST;
}
