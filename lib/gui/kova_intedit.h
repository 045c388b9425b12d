// SPDX-License-Identifier: MIT
// Integer edit: a box showing one signed 32-bit value that the user
// changes by a fixed step with every tap. One half of the box counts up,
// the other down (on a vertical field the upper half counts up); the
// value stays within a lower and an upper limit, and a step past the end
// of the int32 range stops at the limit. Arrow buttons at the two ends
// show where to tap; holding the finger down gives one step, there is no
// repeat. After every tap, also one that finds the value at a limit, the
// field is redrawn and the callback gets the value.
#ifndef KOVA_INTEDIT_H
#define KOVA_INTEDIT_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_edit.h"

#define KOVA_INTEDIT_RAM 52

enum SINTEDIT_TYP_t : uint8_t { SINTEDIT_H = 0, SINTEDIT_H2 = 1, SINTEDIT_V = 2 };
enum SINTEDIT_ALIGN_t : uint8_t { SINTEDIT_ALIGN_CENTER = 0, SINTEDIT_ALIGN_LEFT = 1, SINTEDIT_ALIGN_RIGHT = 2 };

// Status bits: KOVA_STATUS_REDRAW, KOVA_EDIT_ARROWS, KOVA_EDIT_PADDING, KOVA_EDIT_3D.
typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(int32_t);
  SINTEDIT_TYP_t typ;
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;  // flat style
  uint16_t col_text;
  uint16_t col_frame;  // flat frame and arrow buttons
  uint16_t col_back;
  int32_t i32_value;
  int32_t i32_minvalue;
  int32_t i32_maxvalue;
  uint16_t step_value;  // at least 1
  uint8_t digits;       // minimum width of the number
  ZR_Font* font;
  SINTEDIT_ALIGN_t align;
  uint8_t status;
} SINTEDIT_t;

typedef KOVA_REGISTRY_t<SINTEDIT_t> KOVA_INTEDIT_t;
extern KOVA_INTEDIT_t KOVA_INTEDIT;
extern const KOVA_WIDGET_TYPE_t KOVA_INTEDIT_TYPE;

// New field in the active window: 3D, arrows visible, layout H, value 0
// in 0..100, step 10, centred black Arial_10x15; null if it cannot be
// placed (see the widget framework) or the heap is exhausted.
SINTEDIT_t* KOVA_IntEditCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null field and redraw (at the next KOVA_Do) only on change.
void KOVA_IntEditSetTyp(SINTEDIT_t* ptr, SINTEDIT_TYP_t typ);
void KOVA_IntEditSetStyle(SINTEDIT_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
// Minimum width of the number (1..12, other values none) and zero padding.
void KOVA_IntEditSetNumFormat(SINTEDIT_t* ptr, uint8_t digits, bool padding);
void KOVA_IntEditSetAlignment(SINTEDIT_t* ptr, SINTEDIT_ALIGN_t align);
void KOVA_IntEditSetArrowVisible(SINTEDIT_t* ptr, bool visible);
void KOVA_IntEditSetFrameSize(SINTEDIT_t* ptr, uint8_t px);
void KOVA_IntEditSetColor(SINTEDIT_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
void KOVA_IntEditSetFont(SINTEDIT_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// New limits, ignored unless min < max; the value is moved into them
// without a callback.
void KOVA_IntEditSetMinMax(SINTEDIT_t* ptr, int32_t min, int32_t max);
void KOVA_IntEditSetStep(SINTEDIT_t* ptr, uint16_t step);  // 0 is taken as 1
// Stores the value held within the limits; no callback.
void KOVA_IntEditSetValue(SINTEDIT_t* ptr, int32_t value);
int32_t KOVA_IntEditGetValue(SINTEDIT_t* ptr);  // 0 for null
// Stores the callback, a function taking int32_t; no redraw.
void KOVA_IntEditSetHandler(SINTEDIT_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(int32_t) (kova_handler.h).
inline void KOVA_IntEditSetHandler(SINTEDIT_t* ptr, KOVA_HANDLER_t<int32_t> fkt) {
  KOVA_IntEditSetHandler(ptr, fkt.Untyped());
}

void KOVA_IntEditInit(void);
void KOVA_IntEditUpdate(void);
bool KOVA_IntEditTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_IntEditDraw(SINTEDIT_t* ptr);

#endif
