// SPDX-License-Identifier: MIT
// Window manager: the table of windows, the active and the previous
// window, the background paint of the active window, and the requests
// through which everything else asks for a repaint. Also the number
// formatting shared by every widget that shows a number.
//
// A main window covers the whole screen; a child window is a framed
// rectangle painted over whatever is on the screen, and widget coordinates
// inside it are relative to its top-left corner. Windows are numbered by
// the application (1..65535; 0 means none) and never deleted.
#ifndef KOVA_WINDOW_H
#define KOVA_WINDOW_H

#include <stdint.h>

#include "kova_screen.h"

#define KOVA_MAX_WINDOWS 99
#define KOVA_WINDOW_RAM 20  // bytes counted per window record
#define KOVA_FORMAT_BUF 40

enum SWIN_TYP_t : uint8_t { SWINDOW_MAIN = 0, SWINDOW_CHILD = 1 };

typedef struct {
  uint16_t window_nr;
  SWIN_TYP_t typ;
  STYLE_TYP_t style;  // child windows only
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;  // flat child windows
  uint16_t col_frame;
  uint16_t col_back;
  uint8_t status;
} SWINDOW_t;

typedef struct {
  uint16_t aktiv_window;   // 0 = none
  uint16_t old_window;     // active before the last KOVA_WindowShow
  SWINDOW_t* akt_win_ptr;  // null when none or no record for the number
  bool update_window;      // repaint the active window (consumed by KOVA_Do)
  bool update_all;         // repaint every widget of the active window
  uint8_t update_parent_mode;  // parent redraw: 0 idle, 1 requested, 2 parent painted
  uint16_t akt_anz;
  SWINDOW_t* ptr[KOVA_MAX_WINDOWS + 1];
  char buf[KOVA_FORMAT_BUF];  // output of the number formatting
  uint32_t ram_used;          // bytes counted by window and widget creation
} KOVA_WINDOW_t;

extern KOVA_WINDOW_t KOVA_WINDOW;

// Creates a full-screen main window and makes it active; null for number
// 0, a full table or an exhausted heap.
SWINDOW_t* KOVA_WindowCreateMain(uint16_t window_nr);
// Creates a child window at (x, y), w x h (clipped to the screen), and
// makes it active; null for number 0, w or h of 4 or less, a corner off
// the screen, a full table or an exhausted heap.
SWINDOW_t* KOVA_WindowCreateChild(uint16_t window_nr, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters: store and ask for a repaint only on change; null ignored; the
// style, frame size and frame colour apply to child windows only.
void KOVA_WindowSetStyle(SWINDOW_t* ptr, STYLE_TYP_t style);
void KOVA_WindowSetFrameSize(SWINDOW_t* ptr, uint8_t px);
void KOVA_WindowSetColor(SWINDOW_t* ptr, uint16_t c1, uint16_t c2);
// Makes another window active (repainted by the next KOVA_Do); 0 blanks
// the screen at once.
void KOVA_WindowShow(uint16_t window_nr);
// Makes the previously active window active again (one step, no history).
void KOVA_WindowShowPrev(void);
uint16_t KOVA_WindowGetActivNr(void);
void KOVA_WindowInit(void);
// Paints every record of the active window, oldest first.
void KOVA_WindowUpdate(void);
// The same as the first step of a whole repaint: leaves out the parts that
// the widgets of the active window, all drawn next, paint wholly and
// opaquely (P_KOVA_TypesCovered). True when it left some part out; the
// screen then shows the window's background only once the widgets are
// drawn, and KOVA_WindowUpdate must paint it first if anything is to run
// before them.
bool P_KOVA_WindowUpdateBehind(void);
void P_KOVA_WindowDraw(SWINDOW_t* ptr);
SWINDOW_t* P_KOVA_WindowGetPtr(uint16_t window_nr);

// Repaint requests, consumed by the next KOVA_Do. The window's repaint
// paints the active window and then every widget of it.
void P_KOVA_WindowRequestRepaint(void);
// For a widget that has painted outside the active child window, over the
// window behind it: the window behind is repainted first, then the child
// window on top (two KOVA_Do steps).
void P_KOVA_WindowRequestParentRedraw(void);

// Number formatting into KOVA_WINDOW.buf. `digits` 1..12 is the minimum
// width of the integer part (other values: none); `padding` fills it with
// zeros instead of spaces. Floats always get three decimals.
void KOVA_WindowFormatInt(int32_t value, uint8_t digits, bool padding);
void KOVA_WindowFormatFloat(float value, uint8_t digits, bool padding);
// Thousandths of a fraction 0 <= frac < 1, rounded to the nearest, halves
// up, as the float text shows them; 1000 when it rounds up to a whole.
uint32_t P_KOVA_FormatThousandths(float frac);

#endif
