// Widget framework: create checks, hit test and the shared looks.
#include "kova_widget.h"

#include "lcd_st7783.h"

namespace {

// Common steps of every create: an active window with a record, room in
// the registry, the child window's offset, a corner on the screen.
bool P_KOVA_WidgetCorner(uint16_t akt_anz, uint16_t* x, uint16_t* y) {
  if (KOVA_WINDOW.aktiv_window == 0) return false;
  const SWINDOW_t* win = KOVA_WINDOW.akt_win_ptr;
  if (win == nullptr) return false;
  if (akt_anz >= KOVA_MAX_OBJECTS) return false;
  if (win->typ == SWINDOW_CHILD) {
    *x = (uint16_t)(*x + win->xpos);
    *y = (uint16_t)(*y + win->ypos);
  }
  return *x <= LCD_MAXX - 1 && *y <= LCD_MAXY - 1;
}

// Shortens a size so that the object ends on the screen.
uint16_t P_KOVA_WidgetClip(uint16_t start, uint16_t size, uint16_t limit) {
  return (uint32_t)start + size > limit ? (uint16_t)(limit - start) : size;
}

const uint16_t KOVA_MIN_SIZE = 5;

}  // namespace

bool P_KOVA_WidgetPlace(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* w, uint16_t* h) {
  if (!P_KOVA_WidgetCorner(akt_anz, x, y)) return false;
  *w = P_KOVA_WidgetClip(*x, *w, LCD_MAXX);
  *h = P_KOVA_WidgetClip(*y, *h, LCD_MAXY);
  return *w >= KOVA_MIN_SIZE && *h >= KOVA_MIN_SIZE;
}

bool P_KOVA_WidgetPlaceSquare(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* s) {
  if (!P_KOVA_WidgetCorner(akt_anz, x, y)) return false;
  *s = P_KOVA_WidgetClip(*x, *s, LCD_MAXX);
  *s = P_KOVA_WidgetClip(*y, *s, LCD_MAXY);
  return *s >= KOVA_MIN_SIZE;
}

bool P_KOVA_WidgetInRect(uint16_t x, uint16_t y, uint16_t xpos, uint16_t ypos, uint16_t w, uint16_t h) {
  return x >= xpos && (uint32_t)x <= (uint32_t)xpos + w && y >= ypos && (uint32_t)y <= (uint32_t)ypos + h;
}

char* P_KOVA_WidgetValueText(uint8_t kind, char* txt, int32_t i32_value, float f_value, uint8_t digits,
                             bool padding) {
  switch (kind) {
    case 0:
      return txt;
    case 1:
      KOVA_WindowFormatInt(i32_value, digits, padding);
      return KOVA_WINDOW.buf;
    case 2:
      KOVA_WindowFormatFloat(f_value, digits, padding);
      return KOVA_WINDOW.buf;
    default:
      return nullptr;
  }
}

uint16_t P_KOVA_WidgetTextLength(const char* txt) { return txt == nullptr ? 0 : (uint16_t)strlen(txt); }

uint16_t P_KOVA_WidgetCentre(uint16_t pos, uint16_t size, uint16_t extent) {
  return size > extent ? (uint16_t)(pos + (size - extent) / 2) : pos;
}

uint16_t P_KOVA_WidgetDrawBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style,
                              uint8_t frame_size, uint16_t col_frame, uint16_t col_fill) {
  if (style == STYLE_RAISED || style == STYLE_LOWERED) {
    KOVA_ScreenDrawFullRect(x, y, w, h, col_fill);
    KOVA_ScreenDraw3DFrame(x, y, w, h, style);
    return 2;
  }
  if (frame_size == 0) {
    KOVA_ScreenDrawFullRect(x, y, w, h, col_fill);
    return 0;
  }
  uint16_t d = frame_size;
  KOVA_ScreenDrawFullRect(x, y, w, h, col_frame);
  if (2 * d > w) d = w / 2;
  if (2 * d > h) d = h / 2;
  KOVA_ScreenDrawFullRect((uint16_t)(x + d), (uint16_t)(y + d), (uint16_t)(w - 2 * d), (uint16_t)(h - 2 * d),
                          col_fill);
  return d;
}

uint16_t P_KOVA_WidgetDrawRound(uint16_t cx, uint16_t cy, uint16_t r, STYLE_TYP_t style, uint8_t frame_size,
                                uint16_t col_frame, uint16_t col_fill) {
  if (style == STYLE_RAISED || style == STYLE_LOWERED) {
    KOVA_ScreenDrawFullCircle(cx, cy, r, col_fill);
    KOVA_ScreenDraw3DCircle(cx, cy, r, style);
    return 2;
  }
  if (frame_size == 0) {
    KOVA_ScreenDrawFullCircle(cx, cy, r, col_fill);
    return 0;
  }
  uint16_t d = frame_size;
  KOVA_ScreenDrawFullCircle(cx, cy, r, col_frame);
  if (d > r) d = r;
  KOVA_ScreenDrawFullCircle(cx, cy, (uint16_t)(r - d), col_fill);
  return d;
}
