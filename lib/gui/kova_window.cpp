// SPDX-License-Identifier: MIT
// Window manager: window table, active and previous window, background
// paint, repaint flags; and the number formatting into the shared buffer.
#include "kova_window.h"

#include <string.h>

#include "kova_types.h"
#include "zr_lcd.h"
#include "stm32f4xx.h"  // BOARD_Malloc

KOVA_WINDOW_t KOVA_WINDOW;

// Only 16- and 8-bit fields: the record has the counted size everywhere.
static_assert(sizeof(SWINDOW_t) == KOVA_WINDOW_RAM, "SWINDOW_t must keep its board layout");
// The longest text: a 12-character integer part, a point, three decimals.
static_assert(KOVA_FORMAT_BUF >= 12 + 4 + 1, "buf must hold every formatted number");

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
  P_KOVA_WindowRequestRepaint();
}

// Paints one window record outside the holes: a child window in its look
// (a 3D frame on the background, or a flat frame of frame_size pixels
// around it, cut to half the width, then half the height), a main window
// and a child of any other style all in its background colour.
void P_KOVA_WindowPaint(const SWINDOW_t* ptr, const KOVA_HOLES_t* holes) {
  if (ptr == nullptr) return;
  STYLE_TYP_t style = STYLE_FLAT;
  uint8_t frame_size = 0;
  if (ptr->typ == SWINDOW_CHILD) {
    if (ptr->style == STYLE_RAISED || ptr->style == STYLE_LOWERED) {
      style = ptr->style;
    } else if (ptr->style == STYLE_FLAT) {
      frame_size = ptr->frame_size;
    }
  }
  P_KOVA_ScreenDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, style, frame_size, ptr->col_frame, ptr->col_back,
                       holes);
}

// Paints every record of the active window, oldest first, outside the holes.
void P_KOVA_WindowPaintAll(const KOVA_HOLES_t* holes) {
  if (KOVA_WINDOW.aktiv_window == 0) return;
  for (uint16_t n = 0; n < KOVA_WINDOW.akt_anz; n++) {
    if (KOVA_WINDOW.ptr[n]->window_nr == KOVA_WINDOW.aktiv_window) P_KOVA_WindowPaint(KOVA_WINDOW.ptr[n], holes);
  }
}

}  // namespace

SWINDOW_t* KOVA_WindowCreateMain(uint16_t window_nr) {
  if (window_nr == 0) return nullptr;
  SWINDOW_t* win = P_KOVA_WindowAlloc(window_nr, SWINDOW_MAIN);
  if (win == nullptr) return nullptr;
  P_KOVA_WindowAdd(win);
  P_KOVA_TypesWindowCreated(0, 0);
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
  P_KOVA_TypesWindowCreated(x, y);
  KOVA_WINDOW.ram_used += KOVA_WINDOW_RAM;
  return win;
}

void KOVA_WindowSetStyle(SWINDOW_t* ptr, STYLE_TYP_t style) {
  if (ptr == nullptr || ptr->typ == SWINDOW_MAIN || ptr->style == style) return;
  ptr->style = style;
  P_KOVA_WindowRequestRepaint();
}

void KOVA_WindowSetFrameSize(SWINDOW_t* ptr, uint8_t px) {
  if (ptr == nullptr || ptr->typ == SWINDOW_MAIN || ptr->frame_size == px) return;
  ptr->frame_size = px;
  P_KOVA_WindowRequestRepaint();
}

void KOVA_WindowSetColor(SWINDOW_t* ptr, uint16_t c1, uint16_t c2) {
  if (ptr == nullptr) return;
  if (ptr->typ != SWINDOW_MAIN && ptr->col_frame != c1) {
    ptr->col_frame = c1;
    P_KOVA_WindowRequestRepaint();
  }
  if (ptr->col_back != c2) {
    ptr->col_back = c2;
    P_KOVA_WindowRequestRepaint();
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

void KOVA_WindowUpdate(void) { P_KOVA_WindowPaintAll(nullptr); }

bool P_KOVA_WindowUpdateBehind(void) {
  KOVA_HOLES_t covered = {0, {}};
  P_KOVA_TypesCovered(&covered);
  P_KOVA_WindowPaintAll(&covered);
  return covered.n != 0;
}

void P_KOVA_WindowDraw(SWINDOW_t* ptr) { P_KOVA_WindowPaint(ptr, nullptr); }

SWINDOW_t* P_KOVA_WindowGetPtr(uint16_t window_nr) {
  if (window_nr == 0) return nullptr;
  // Numbers may repeat; the newest record wins.
  SWINDOW_t* found = nullptr;
  for (uint16_t n = 0; n < KOVA_WINDOW.akt_anz; n++) {
    if (KOVA_WINDOW.ptr[n]->window_nr == window_nr) found = KOVA_WINDOW.ptr[n];
  }
  return found;
}

void P_KOVA_WindowRequestRepaint(void) { KOVA_WINDOW.update_window = true; }

void P_KOVA_WindowRequestParentRedraw(void) {
  KOVA_WINDOW.update_window = true;
  KOVA_WINDOW.update_parent_mode = 1;
}

// ---- Number formatting ------------------------------------------------------
//
// The integer part reads as printf's "%<digits>d" (spaces) or "%0<digits>d"
// (zeros) with digits 1..12, and as "%d" otherwise: the width is a minimum,
// a minus sign counts toward it and stands before the zeros. The digits are
// written here rather than through the C library's printf, which would
// bring a few kilobytes of formatter into the image for these few cases.

namespace {

uint8_t P_KOVA_FormatWidth(uint8_t digits) { return (digits >= 1 && digits <= 12) ? digits : 0; }

// Fills up to the width `digits` asks for, `len` characters being still to come.
char* P_KOVA_FormatPad(char* out, size_t len, uint8_t digits, char fill) {
  for (size_t width = P_KOVA_FormatWidth(digits); width > len; width--) *out++ = fill;
  return out;
}

// Writes the integer part at `out`, terminated, and returns its end: a
// minus sign when `negative` (also for a `value` of 0, which "%d" cannot
// give), then the decimal digits of |value|. At most 12 characters.
char* P_KOVA_FormatIntPart(char* out, int32_t value, bool negative, uint8_t digits, bool padding) {
  // 0 - (uint32_t)value is the magnitude also for INT32_MIN.
  uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
  char rev[10];  // 2147483648 has ten digits
  size_t n = 0;
  do {
    rev[n++] = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const size_t len = n + (negative ? 1 : 0);
  if (!padding) out = P_KOVA_FormatPad(out, len, digits, ' ');
  if (negative) *out++ = '-';
  if (padding) out = P_KOVA_FormatPad(out, len, digits, '0');
  while (n > 0) *out++ = rev[--n];
  *out = '\0';
  return out;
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
  char* out = P_KOVA_FormatPad(KOVA_WINDOW.buf, strlen(word), digits, ' ');
  strcpy(out, word);
}

}  // namespace

uint32_t P_KOVA_FormatThousandths(float frac) {
  // Thousandths are the single-precision product p = frac x 1000, widened
  // to double, plus 0.5 in double precision, truncated. That sum is exact
  // for every p that matters: p has 24 significant bits and lies below
  // 2^10, so for p >= 2^-20 its bits and the 0.5 fit in the 53 bits of a
  // double; a smaller p gives a sum below 1 that truncates to 0 however it
  // rounds. The result is therefore floor(p + 0.5), and single precision
  // gets it without the double routines: k = trunc(p) is floor(p) for
  // p >= 0, p - k is exact (it keeps only bits p has below the units), and
  // floor(p + 0.5) is k + 1 exactly when p - k >= 0.5.
  const float p = frac * 1000.0f;
  const uint32_t k = (uint32_t)p;
  return p - (float)k >= 0.5f ? k + 1 : k;
}

void KOVA_WindowFormatInt(int32_t value, uint8_t digits, bool padding) {
  P_KOVA_FormatIntPart(KOVA_WINDOW.buf, value, value < 0, digits, padding);
}

void KOVA_WindowFormatFloat(float value, uint8_t digits, bool padding) {
  // NaN and the infinities read off the bits (all exponent bits set; a
  // NaN has fraction bits too): the same test as std::isnan and
  // std::isinf, without the float comparison routines they call.
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    if ((bits & 0x007FFFFFu) != 0) return P_KOVA_FormatWord("nan", digits);
    return P_KOVA_FormatWord((bits & 0x80000000u) == 0 ? "inf" : "-inf", digits);
  }
  // -2^31 is a float and an int32_t; 2^31 is the smallest float above the range.
  if (value >= 2147483648.0f) return P_KOVA_FormatWord("ovf", digits);
  if (value < -2147483648.0f) return P_KOVA_FormatWord("-ovf", digits);

  int32_t ip = (int32_t)value;  // truncated toward zero
  const float frac = value >= 0 ? value - (float)ip : (float)ip - value;
  uint32_t th = P_KOVA_FormatThousandths(frac);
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

  // A negative value keeps its sign also when its integer part is 0.
  char* out = P_KOVA_FormatIntPart(KOVA_WINDOW.buf, ip, value < 0, digits, padding);
  out[0] = '.';
  out[1] = (char)('0' + th / 100);
  out[2] = (char)('0' + th / 10 % 10);
  out[3] = (char)('0' + th % 10);
  out[4] = '\0';
}
