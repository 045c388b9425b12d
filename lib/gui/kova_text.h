// SPDX-License-Identifier: MIT
// Text objects: free text placed at the library's single text cursor, the
// way a terminal prints. A text is a caller's string, an integer or a
// float; Create registers it in the active window (redrawn with it), Print
// draws it at once and keeps nothing. Only the character cells are
// painted. Texts take no touch.
#ifndef KOVA_TEXT_H
#define KOVA_TEXT_H

#include <stdint.h>

#include "kova_widget.h"
#include "kova_window.h"

#define KOVA_TEXT_RAM 36

enum STEXT_TYP_t : uint8_t { STEXT_ASCII = 0, STEXT_I32 = 1, STEXT_FLOAT = 2 };

#define STEXT_PADDING 0x40  // status bit 6: zero padding of the number format

typedef struct {
  uint16_t window_nr;
  STEXT_TYP_t typ;
  uint16_t xpos, ypos;
  uint16_t col_text;
  uint16_t col_back;
  const char* txt_ptr;
  int32_t i32_value;
  float f_value;
  uint8_t digits;
  ZR_Font* font;
  uint8_t status;
} STEXT_t;

// Text cursor (absolute screen coordinates) and text defaults, shared by
// the text objects and moved by window creation.
typedef struct {
  uint16_t cursor_oldx;  // column a line feed returns to
  uint16_t cursor_x;
  uint16_t cursor_y;
  uint16_t col_text;
  uint16_t col_back;
  ZR_Font* font;
} STXT_DEF_t;

// The text registry also carries the cursor and the text defaults.
typedef struct {
  bool update;
  uint16_t akt_anz;
  STEXT_t* ptr[KOVA_MAX_OBJECTS + 1];
  STXT_DEF_t akt;
} KOVA_TEXT_t;

extern KOVA_TEXT_t KOVA_TEXT;
extern const KOVA_WIDGET_TYPE_t KOVA_TEXT_TYPE;

// ---- Cursor and defaults (no redraw) ----------------------------------------

// Moves the cursor to (x, y), relative to a child window, clamped to the
// screen; also the column a line feed returns to. Ignored without an
// active window.
void KOVA_TextSetCursor(uint16_t x, uint16_t y);
// Back to the cursor's column, one default-font line lower (not clamped).
void KOVA_TextCursorLinefeed(void);
void KOVA_TextSetDefFont(ZR_Font* font);              // a null or empty (0 wide or high) font is ignored
void KOVA_TextSetDefColor(uint16_t c1, uint16_t c2);  // text, cell background
// Puts the cursor and its line-feed column at (x, y), absolute screen
// coordinates, not clamped; window creation moves it to the window's corner.
void P_KOVA_TextCursorHome(uint16_t x, uint16_t y);

// ---- Texts -------------------------------------------------------------------

// Create registers a text at the cursor with the default colours and font
// and moves the cursor on by its width (to x = 0 one line lower when it
// passes the right edge); null without an active window, with 99 texts or
// an exhausted heap, and the cursor stays. A null string counts as empty.
STEXT_t* KOVA_TextCreateString(const char* txt_ptr);  // not copied
STEXT_t* KOVA_TextCreateInt(int32_t value, uint8_t digits, bool padding);
STEXT_t* KOVA_TextCreateFloat(float value, uint8_t digits, bool padding);
// Print draws at the cursor at once, moves it the same way and keeps
// nothing: the text is gone when its window is repainted.
void KOVA_TextPrintString(const char* txt_ptr);  // null prints nothing
void KOVA_TextPrintInt(int32_t value, uint8_t digits, bool padding);
void KOVA_TextPrintFloat(float value, uint8_t digits, bool padding);

// Setters ignore a null text; they never move the cursor or other texts.
// Colours, font and values redraw (at the next KOVA_Do) only on change.
void KOVA_TextSetColor(STEXT_t* ptr, uint16_t c1, uint16_t c2);  // text, cell background
void KOVA_TextSetFont(STEXT_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// String texts only; always redraws, so that a changed buffer is shown.
void KOVA_TextSetString(STEXT_t* ptr, const char* txt_ptr);
void KOVA_TextSetInt(STEXT_t* ptr, int32_t value);  // integer texts only
void KOVA_TextSetFloat(STEXT_t* ptr, float value);  // float texts only; compared as values

// Empties the registry; cursor (0, 0), black on light grey, Arial_10x15.
void KOVA_TextInit(void);
void KOVA_TextUpdate(void);
void P_KOVA_TextDraw(STEXT_t* ptr);

#endif
