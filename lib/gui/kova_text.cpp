// SPDX-License-Identifier: MIT
// Text objects and the shared text cursor.
#include "kova_text.h"

#include "zr_lcd.h"

KOVA_TEXT_t KOVA_TEXT;

namespace {

// The cells of a string text; a number is formatted only when drawn, and
// is left out.
bool P_KOVA_TextArea(const STEXT_t* obj, KOVA_RECT_t* r) {
  return obj->typ == STEXT_ASCII && P_KOVA_ScreenStringArea(obj->xpos, obj->ypos, obj->txt_ptr, obj->font, r);
}

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_TEXT_TYPE = {&KOVA_TEXT.update, KOVA_TextInit, nullptr,
                                           P_KOVA_TextCursorHome, KOVA_WIDGET_COVERAGE(KOVA_TEXT, P_KOVA_TextDraw, P_KOVA_TextArea),
                                           KOVA_WIDGET_NO_DEFAULTS(STEXT_t)};

KOVA_RECORD_SIZE(STEXT_t, KOVA_TEXT_RAM);
static_assert(STEXT_ASCII == 0 && STEXT_I32 == 1 && STEXT_FLOAT == 2, "kinds as P_KOVA_WidgetValueText numbers them");

namespace {

// Moves the cursor on by the width of `text` in the default font; past the
// right edge it goes to the screen's left edge one line lower.
void P_KOVA_TextAdvance(const char* text) {
  const uint16_t l = P_KOVA_WidgetTextLength(text);
  if (l == 0) return;
  STXT_DEF_t& akt = KOVA_TEXT.akt;
  akt.cursor_x = (uint16_t)(akt.cursor_x + (uint16_t)(l * akt.font->width));
  // Five characters of width 10 from x 200 lead to 250, beyond the last column 239, so the cursor
  // goes to x 0 and down by the font height. Only the cursor wraps, not the text just placed.
  if (akt.cursor_x > LCD_MAXX - 1) {
    akt.cursor_x = 0;
    akt.cursor_y = (uint16_t)(akt.cursor_y + akt.font->height);
  }
}

STEXT_t* P_KOVA_TextCreate(STEXT_TYP_t typ, const char* txt_ptr, int32_t i32_value, float f_value, uint8_t digits,
                           bool padding) {
  if (KOVA_WINDOW.aktiv_window == 0 || KOVA_TEXT.akt_anz >= KOVA_MAX_OBJECTS) return nullptr;
  STEXT_t* ptr = P_KOVA_WidgetAlloc(KOVA_TEXT);
  if (ptr == nullptr) return nullptr;
  ptr->typ = typ;
  ptr->xpos = KOVA_TEXT.akt.cursor_x;
  ptr->ypos = KOVA_TEXT.akt.cursor_y;
  ptr->col_text = KOVA_TEXT.akt.col_text;
  ptr->col_back = KOVA_TEXT.akt.col_back;
  ptr->txt_ptr = txt_ptr;
  ptr->i32_value = i32_value;
  ptr->f_value = f_value;
  ptr->digits = digits;
  ptr->font = KOVA_TEXT.akt.font;
  ptr->status = padding ? (uint8_t)(STEXT_PADDING | KOVA_STATUS_REDRAW) : (uint8_t)KOVA_STATUS_REDRAW;
  P_KOVA_TextAdvance(P_KOVA_WidgetValueText(ptr, padding));
  return P_KOVA_WidgetAdd(KOVA_TEXT, ptr, KOVA_TEXT_RAM);
}

void P_KOVA_TextPrint(const char* text) {
  if (text == nullptr) return;
  const STXT_DEF_t& akt = KOVA_TEXT.akt;
  KOVA_ScreenDrawString(akt.cursor_x, akt.cursor_y, text, akt.font, akt.col_text, akt.col_back);
  P_KOVA_TextAdvance(text);
}

}  // namespace

// ---- Cursor and defaults -----------------------------------------------------

void KOVA_TextSetCursor(uint16_t x, uint16_t y) {
  const SWINDOW_t* win = KOVA_WINDOW.akt_win_ptr;
  if (KOVA_WINDOW.aktiv_window == 0 || win == nullptr) return;
  // In a child window the coordinates count from its corner: (5, 5) in a child at (20, 30) becomes
  // (25, 35). The limits below apply to the sum.
  if (win->typ == SWINDOW_CHILD) {
    x = (uint16_t)(x + win->xpos);
    y = (uint16_t)(y + win->ypos);
  }
  if (x > LCD_MAXX - 1) x = LCD_MAXX - 1;
  if (y > LCD_MAXY - 1) y = LCD_MAXY - 1;
  // Goes through the home function so that x also becomes the column to which a linefeed returns.
  P_KOVA_TextCursorHome(x, y);
}

// Returns to the column last set, not to the screen edge: after a cursor set to (50, 20) and a
// font height of 15 it goes to (50, 35).
void KOVA_TextCursorLinefeed(void) {
  KOVA_TEXT.akt.cursor_x = KOVA_TEXT.akt.cursor_oldx;
  KOVA_TEXT.akt.cursor_y = (uint16_t)(KOVA_TEXT.akt.cursor_y + KOVA_TEXT.akt.font->height);
}

void P_KOVA_TextCursorHome(uint16_t x, uint16_t y) {
  KOVA_TEXT.akt.cursor_oldx = x;
  KOVA_TEXT.akt.cursor_x = x;
  KOVA_TEXT.akt.cursor_y = y;
}

// New texts and the cursor's moves read the default font's size, so a
// font that is not usable (null, no width or no height) is ignored.
void KOVA_TextSetDefFont(ZR_Font* font) {
  if (P_KOVA_WidgetFontUsable(font)) KOVA_TEXT.akt.font = font;
}

// Applies to later texts and prints; existing texts hold their own copy of the colours.
void KOVA_TextSetDefColor(uint16_t c1, uint16_t c2) {
  KOVA_TEXT.akt.col_text = c1;
  KOVA_TEXT.akt.col_back = c2;
}

// ---- Create and print --------------------------------------------------------

STEXT_t* KOVA_TextCreateString(const char* txt_ptr) { return P_KOVA_TextCreate(STEXT_ASCII, txt_ptr, 0, 0.0f, 1, false); }

STEXT_t* KOVA_TextCreateInt(int32_t value, uint8_t digits, bool padding) {
  return P_KOVA_TextCreate(STEXT_I32, nullptr, value, 0.0f, digits, padding);
}

STEXT_t* KOVA_TextCreateFloat(float value, uint8_t digits, bool padding) {
  return P_KOVA_TextCreate(STEXT_FLOAT, nullptr, 0, value, digits, padding);
}

void KOVA_TextPrintString(const char* txt_ptr) { P_KOVA_TextPrint(txt_ptr); }

void KOVA_TextPrintInt(int32_t value, uint8_t digits, bool padding) {
  P_KOVA_TextPrint(P_KOVA_WidgetValueText(STEXT_I32, nullptr, value, 0.0f, digits, padding));
}

void KOVA_TextPrintFloat(float value, uint8_t digits, bool padding) {
  P_KOVA_TextPrint(P_KOVA_WidgetValueText(STEXT_FLOAT, nullptr, 0, value, digits, padding));
}

// ---- Setters -----------------------------------------------------------------

void KOVA_TextSetColor(STEXT_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_TEXT_TYPE, ptr, &STEXT_t::col_text, c1);
  P_KOVA_WidgetSet(KOVA_TEXT_TYPE, ptr, &STEXT_t::col_back, c2);
}

void KOVA_TextSetFont(STEXT_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_TEXT_TYPE, ptr, font); }

void KOVA_TextSetString(STEXT_t* ptr, const char* txt_ptr) {
  if (ptr == nullptr || ptr->typ != STEXT_ASCII) return;
  ptr->txt_ptr = txt_ptr;
  P_KOVA_WidgetMark(KOVA_TEXT_TYPE, ptr);
}

void KOVA_TextSetInt(STEXT_t* ptr, int32_t value) {
  if (ptr != nullptr && ptr->typ == STEXT_I32) P_KOVA_WidgetSet(KOVA_TEXT_TYPE, ptr, &STEXT_t::i32_value, value);
}

void KOVA_TextSetFloat(STEXT_t* ptr, float value) {
  if (ptr != nullptr && ptr->typ == STEXT_FLOAT) P_KOVA_WidgetSet(KOVA_TEXT_TYPE, ptr, &STEXT_t::f_value, value);
}

// ---- Registry ----------------------------------------------------------------

void KOVA_TextInit(void) {
  P_KOVA_WidgetEmpty(KOVA_TEXT_TYPE);
  P_KOVA_TextCursorHome(0, 0);
  KOVA_TEXT.akt.col_text = KOVA_COL_BLACK;
  KOVA_TEXT.akt.col_back = KOVA_COL_BACK;
  KOVA_TEXT.akt.font = &Arial_10x15;
}

void KOVA_TextUpdate(void) { P_KOVA_TypesRedraw(KOVA_TEXT_TYPE); }

void P_KOVA_TextDraw(STEXT_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  const char* text = P_KOVA_WidgetValueText(ptr, (ptr->status & STEXT_PADDING) != 0);
  KOVA_ScreenDrawString(ptr->xpos, ptr->ypos, text, ptr->font, ptr->col_text, ptr->col_back);
}
