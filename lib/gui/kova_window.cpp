// Window manager: window table, active and previous window, background
// paint, repaint flags; and the number formatting into the shared buffer.
#include "kova_window.h"

#include <stdio.h>

#include <cmath>

#include "kova_text.h"
#include "lcd_st7783.h"
#include "stm32f4xx.h"  // BOARD_Malloc

KOVA_WINDOW_t KOVA_WINDOW;

// Only 16- and 8-bit fields: the record has the counted size everywhere.
static_assert(sizeof(SWINDOW_t) == KOVA_WINDOW_RAM, "SWINDOW_t must keep its board layout");
// The formats print int32_t through %d.
static_assert(sizeof(int) == sizeof(int32_t), "int must be 32 bits");

namespace {

// Allocates a window record filled with the defaults both kinds share;
// null when the table is full or the heap is exhausted.
SWINDOW_t* P_KOVA_WindowAlloc(uint16_t window_nr, SWIN_TYP_t typ) {
  if (KOVA_WINDOW.akt_anz >= KOVA_MAX_WINDOWS) return nullptr;
  SWINDOW_t* win = (SWINDOW_t*)BOARD_Malloc(sizeof(SWINDOW_t));
  if (win == nullptr) return nullptr;
  win->window_nr = window_nr;
  win->typ = typ;
  win->style = STYLE_FLAT;
  win->xpos = 0;
  win->ypos = 0;
  win->width = LCD_MAXX;
  win->height = LCD_MAXY;
  win->frame_size = 0;
  win->col_frame = KOVA_COL_BLACK;
  win->col_back = KOVA_COL_BACK;
  win->status = 0;
  return win;
}

// Registers a new window and makes it active. Every widget of it must be
// drawn; a pending parent redraw belongs to the window left behind and is
// dropped. old_window stays: creating is not switching.
SWINDOW_t* P_KOVA_WindowAdd(SWINDOW_t* win) {
  KOVA_WINDOW.update_window = true;
  KOVA_WINDOW.update_all = true;
  KOVA_WINDOW.update_parent_mode = 0;
  KOVA_WINDOW.ptr[KOVA_WINDOW.akt_anz] = win;
  KOVA_WINDOW.akt_anz++;
  KOVA_WINDOW.aktiv_window = win->window_nr;
  KOVA_WINDOW.akt_win_ptr = win;
  return win;
}

void P_KOVA_WindowActivate(uint16_t window_nr) {
  KOVA_WINDOW.aktiv_window = window_nr;
  KOVA_WINDOW.akt_win_ptr = P_KOVA_WindowGetPtr(window_nr);
  KOVA_WINDOW.update_window = true;
}

}  // namespace

SWINDOW_t* KOVA_WindowCreateMain(uint16_t window_nr) {
  if (window_nr == 0) return nullptr;
  SWINDOW_t* win = P_KOVA_WindowAlloc(window_nr, SWINDOW_MAIN);
  if (win == nullptr) return nullptr;
  P_KOVA_WindowAdd(win);
  P_KOVA_TextCursorHome(0, 0);
  KOVA_WINDOW.ram_used += KOVA_WINDOW_RAM;
  return win;
}

SWINDOW_t* KOVA_WindowCreateChild(uint16_t window_nr, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  // The size is tested before clipping, so a window starting near the
  // right or bottom edge may end up narrower than 5 pixels.
  if (window_nr == 0 || w <= 4 || h <= 4 || x > LCD_MAXX - 1 || y > LCD_MAXY - 1) return nullptr;
  if ((uint32_t)x + w > LCD_MAXX) w = (uint16_t)(LCD_MAXX - x);
  if ((uint32_t)y + h > LCD_MAXY) h = (uint16_t)(LCD_MAXY - y);

  SWINDOW_t* win = P_KOVA_WindowAlloc(window_nr, SWINDOW_CHILD);
  if (win == nullptr) return nullptr;
  win->xpos = x;
  win->ypos = y;
  win->width = w;
  win->height = h;
  win->frame_size = 1;
  P_KOVA_WindowAdd(win);
  P_KOVA_TextCursorHome(x, y);
  KOVA_WINDOW.ram_used += KOVA_WINDOW_RAM;
  return win;
}

void KOVA_WindowSetStyle(SWINDOW_t* ptr, STYLE_TYP_t style) {
  if (ptr == nullptr || ptr->typ == SWINDOW_MAIN || ptr->style == style) return;
  ptr->style = style;
  KOVA_WINDOW.update_window = true;
}

void KOVA_WindowSetFrameSize(SWINDOW_t* ptr, uint8_t px) {
  if (ptr == nullptr || ptr->typ == SWINDOW_MAIN || ptr->frame_size == px) return;
  ptr->frame_size = px;
  KOVA_WINDOW.update_window = true;
}

void KOVA_WindowSetColor(SWINDOW_t* ptr, uint16_t c1, uint16_t c2) {
  if (ptr == nullptr) return;
  if (ptr->typ != SWINDOW_MAIN && ptr->col_frame != c1) {
    ptr->col_frame = c1;
    KOVA_WINDOW.update_window = true;
  }
  if (ptr->col_back != c2) {
    ptr->col_back = c2;
    KOVA_WINDOW.update_window = true;
  }
}

void KOVA_WindowShow(uint16_t window_nr) {
  if (window_nr == 0) {
    // Blanking is drawn at once: no window is left whose repaint could do it.
    if (KOVA_WINDOW.aktiv_window == 0) return;
    KOVA_WINDOW.old_window = KOVA_WINDOW.aktiv_window;
    KOVA_ScreenDrawFullRect(0, 0, LCD_MAXX, LCD_MAXY, KOVA_COL_BACK);
    KOVA_WINDOW.aktiv_window = 0;
    KOVA_WINDOW.akt_win_ptr = nullptr;
    return;
  }
  if (window_nr == KOVA_WINDOW.aktiv_window) return;
  KOVA_WINDOW.old_window = KOVA_WINDOW.aktiv_window;
  // A number without a record becomes active anyway; nothing matches it.
  P_KOVA_WindowActivate(window_nr);
}

void KOVA_WindowShowPrev(void) {
  // old_window is kept: a second call finds it active and does nothing.
  if (KOVA_WINDOW.old_window == KOVA_WINDOW.aktiv_window) return;
  P_KOVA_WindowActivate(KOVA_WINDOW.old_window);
}

uint16_t KOVA_WindowGetActivNr(void) { return KOVA_WINDOW.aktiv_window; }

void KOVA_WindowInit(void) {
  // update_parent_mode and buf are not part of the table and stay as they are.
  KOVA_WINDOW.aktiv_window = 0;
  KOVA_WINDOW.old_window = 0;
  KOVA_WINDOW.akt_win_ptr = nullptr;
  KOVA_WINDOW.update_window = false;
  KOVA_WINDOW.update_all = false;
  KOVA_WINDOW.ram_used = 0;
  KOVA_WINDOW.akt_anz = 0;
  for (SWINDOW_t*& p : KOVA_WINDOW.ptr) p = nullptr;
}

void KOVA_WindowUpdate(void) {
  if (KOVA_WINDOW.aktiv_window == 0) return;
  for (uint16_t n = 0; n < KOVA_WINDOW.akt_anz; n++) {
    if (KOVA_WINDOW.ptr[n]->window_nr == KOVA_WINDOW.aktiv_window) P_KOVA_WindowDraw(KOVA_WINDOW.ptr[n]);
  }
}

void P_KOVA_WindowDraw(SWINDOW_t* ptr) {
  if (ptr == nullptr) return;
  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;
  if (ptr->typ == SWINDOW_CHILD && ptr->style != STYLE_FLAT) {
    KOVA_ScreenDrawFullRect(x, y, w, h, ptr->col_back);
    KOVA_ScreenDraw3DFrame(x, y, w, h, ptr->style);
  } else if (ptr->typ == SWINDOW_CHILD && ptr->frame_size > 0) {
    // A frame thicker than half the window is cut to half its width, then
    // to half its height; the inside may then be empty.
    uint16_t d = ptr->frame_size;
    KOVA_ScreenDrawFullRect(x, y, w, h, ptr->col_frame);
    if (2 * d > w) d = w / 2;
    if (2 * d > h) d = h / 2;
    KOVA_ScreenDrawFullRect((uint16_t)(x + d), (uint16_t)(y + d), (uint16_t)(w - 2 * d), (uint16_t)(h - 2 * d),
                            ptr->col_back);
  } else {
    KOVA_ScreenDrawFullRect(x, y, w, h, ptr->col_back);
  }
}

SWINDOW_t* P_KOVA_WindowGetPtr(uint16_t window_nr) {
  if (window_nr == 0) return nullptr;
  // Numbers may repeat; the newest record wins.
  SWINDOW_t* found = nullptr;
  for (uint16_t n = 0; n < KOVA_WINDOW.akt_anz; n++) {
    if (KOVA_WINDOW.ptr[n]->window_nr == window_nr) found = KOVA_WINDOW.ptr[n];
  }
  return found;
}

// ---- Number formatting ------------------------------------------------------
//
// The integer part is printed as printf's "%<digits>d" (spaces) or
// "%0<digits>d" (zeros) with digits 1..12, and as "%d" / "%0d" otherwise.
// The width is passed through '*' (width 0 = no minimum), which prints the
// same as the per-width format strings and keeps the formats literal.

namespace {

int P_KOVA_FormatWidth(uint8_t digits) { return (digits >= 1 && digits <= 12) ? digits : 0; }

// Writes the integer part at `out`; returns the characters written.
size_t P_KOVA_FormatIntPart(char* out, size_t size, int32_t value, uint8_t digits, bool padding) {
  const int width = P_KOVA_FormatWidth(digits);
  const int n =
      padding ? snprintf(out, size, "%0*d", width, (int)value) : snprintf(out, size, "%*d", width, (int)value);
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  return (size_t)n < size ? (size_t)n : size - 1;
}

// Text for a float that has no int32_t integer part: NaN, the infinities
// and finite values of 2^31 and beyond (or below -2^31) after rounding.
// A short word that says what happened instead of a number that looks
// like a reading: "nan", "inf", "-inf", and "ovf" / "-ovf" for finite
// values out of range (saturating to 2147483647.000 would pass for a
// real value). The word stands for the integer part: it is right-aligned
// with spaces (never zeros) to the width `digits` asks of the integer
// part, and no decimals follow.
void P_KOVA_FormatWord(const char* word, uint8_t digits) {
  snprintf(KOVA_WINDOW.buf, sizeof KOVA_WINDOW.buf, "%*s", P_KOVA_FormatWidth(digits), word);
}

}  // namespace

void KOVA_WindowFormatInt(int32_t value, uint8_t digits, bool padding) {
  P_KOVA_FormatIntPart(KOVA_WINDOW.buf, sizeof KOVA_WINDOW.buf, value, digits, padding);
}

void KOVA_WindowFormatFloat(float value, uint8_t digits, bool padding) {
  if (std::isnan(value)) return P_KOVA_FormatWord("nan", digits);
  if (std::isinf(value)) return P_KOVA_FormatWord(value > 0 ? "inf" : "-inf", digits);
  // -2^31 is a float and an int32_t; 2^31 is the smallest float above the range.
  if (value >= 2147483648.0f) return P_KOVA_FormatWord("ovf", digits);
  if (value < -2147483648.0f) return P_KOVA_FormatWord("-ovf", digits);

  int32_t ip = (int32_t)value;  // truncated toward zero
  const float frac = value >= 0 ? value - (float)ip : (float)ip - value;
  // Product in single precision, rounding sum in double precision.
  uint32_t th = (uint32_t)((double)(frac * 1000.0f) + 0.5);
  if (th >= 1000) {
    // Rounded up to the next whole number, away from zero. Floats this
    // close to the limits have no fraction, so the guards only keep the
    // arithmetic defined.
    th = 0;
    if (value >= 0) {
      if (ip == INT32_MAX) return P_KOVA_FormatWord("ovf", digits);
      ip++;
    } else {
      if (ip == INT32_MIN) return P_KOVA_FormatWord("-ovf", digits);
      ip--;
    }
  }

  // A negative value keeps its sign also when its integer part is 0; %d
  // cannot print "-0", so -1 is printed under the same width and padding
  // (it has the same length) and its digit turned into 0.
  const bool minus_zero = value < 0 && ip == 0;
  char* buf = KOVA_WINDOW.buf;
  const size_t n = P_KOVA_FormatIntPart(buf, sizeof KOVA_WINDOW.buf, minus_zero ? -1 : ip, digits, padding);
  if (minus_zero && n > 0) buf[n - 1] = '0';
  snprintf(buf + n, sizeof KOVA_WINDOW.buf - n, ".%03u", (unsigned)th);
}
