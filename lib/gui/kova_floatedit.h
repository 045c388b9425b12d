// SPDX-License-Identifier: MIT
// Float edit: the integer edit with a single-precision value. The box
// shows the value with three decimals and changes it by a step of at
// least 0.001 on every tap: one half counts up, the other down (on a
// vertical field the upper half counts up), in single precision, so that
// repeated steps add up their rounding (ten steps of 0.1 give 1.0000001).
// The value stays within a lower and an upper limit; after every tap,
// also one that finds the value at a limit, the field is redrawn and the
// callback gets the value. Holding the finger down gives one step.
//
// Values that are not ordinary numbers follow these rules:
// - the value is never NaN: KOVA_FloatEditSetValue(NaN) is ignored;
// - a limit is never NaN: KOVA_FloatEditSetMinMax with a NaN bound is
//   ignored (the min < max test fails); infinite limits are allowed;
// - the step is a finite number of at least 0.001: a NaN step, like any
//   step below 0.001, becomes 0.001, and an infinite step the largest float;
// - a step that overflows to infinity is held by the limits like any other
//   step, so an infinite value is only reached at an infinite limit and
//   then stays there until the application sets another value;
// - an infinite value, or one beyond the int32 range, is shown as the
//   number format's word ("inf", "-inf", "ovf", "-ovf").
#ifndef KOVA_FLOATEDIT_H
#define KOVA_FLOATEDIT_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_edit.h"

#define KOVA_FLOATEDIT_RAM 56
// Smallest step: 0.001 as a double. A float step reaches it exactly when it
// is at least the float 0.001f, which lies just above the double 0.001
// while the float below it lies below, so no float falls between the two.
#define KOVA_FLOATEDIT_STEP_MIN 0.001f

enum SFLOATEDIT_TYP_t : uint8_t { SFLOATEDIT_H = 0, SFLOATEDIT_H2 = 1, SFLOATEDIT_V = 2 };
enum SFLOATEDIT_ALIGN_t : uint8_t {
  SFLOATEDIT_ALIGN_CENTER = 0,
  SFLOATEDIT_ALIGN_LEFT = 1,
  SFLOATEDIT_ALIGN_RIGHT = 2
};

// Status bits: KOVA_STATUS_REDRAW, KOVA_EDIT_ARROWS, KOVA_EDIT_PADDING, KOVA_EDIT_3D.
typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(float);
  SFLOATEDIT_TYP_t typ;
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;  // flat style
  uint16_t col_text;
  uint16_t col_frame;  // flat frame and arrow buttons
  uint16_t col_back;
  float f_value;
  float f_minvalue;
  float f_maxvalue;
  float step_value;  // at least 0.001, finite
  uint8_t digits;    // minimum width of the integer part
  ZR_Font* font;
  SFLOATEDIT_ALIGN_t align;
  uint8_t status;
} SFLOATEDIT_t;

typedef KOVA_REGISTRY_t<SFLOATEDIT_t> KOVA_FLOATEDIT_t;
extern KOVA_FLOATEDIT_t KOVA_FLOATEDIT;
extern const KOVA_WIDGET_TYPE_t KOVA_FLOATEDIT_TYPE;

// New field in the active window: 3D, arrows visible, layout H, value 0.0
// in 0.0..100.0, step 10.0, centred black Arial_10x15; null if it cannot
// be placed (see the widget framework) or the heap is exhausted.
SFLOATEDIT_t* KOVA_FloatEditCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null field and redraw (at the next KOVA_Do) only on
// change; floats are compared as values.
void KOVA_FloatEditSetTyp(SFLOATEDIT_t* ptr, SFLOATEDIT_TYP_t typ);
void KOVA_FloatEditSetStyle(SFLOATEDIT_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
// Minimum width of the integer part (1..12, other values none) and zero padding.
void KOVA_FloatEditSetNumFormat(SFLOATEDIT_t* ptr, uint8_t digits, bool padding);
void KOVA_FloatEditSetAlignment(SFLOATEDIT_t* ptr, SFLOATEDIT_ALIGN_t align);
void KOVA_FloatEditSetArrowVisible(SFLOATEDIT_t* ptr, bool visible);
void KOVA_FloatEditSetFrameSize(SFLOATEDIT_t* ptr, uint8_t px);
void KOVA_FloatEditSetColor(SFLOATEDIT_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
void KOVA_FloatEditSetFont(SFLOATEDIT_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// New limits, ignored unless min < max (so also for a NaN bound); the
// value is moved into them without a callback.
void KOVA_FloatEditSetMinMax(SFLOATEDIT_t* ptr, float min, float max);
// A step below 0.001 (compared in double precision) or NaN becomes 0.001,
// an infinite step the largest float.
void KOVA_FloatEditSetStep(SFLOATEDIT_t* ptr, float step);
// Stores the value held within the limits; NaN is ignored; no callback.
void KOVA_FloatEditSetValue(SFLOATEDIT_t* ptr, float value);
float KOVA_FloatEditGetValue(SFLOATEDIT_t* ptr);  // 0.0 for null
// Stores the callback, a function taking float; no redraw.
void KOVA_FloatEditSetHandler(SFLOATEDIT_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(float) (kova_handler.h).
inline void KOVA_FloatEditSetHandler(SFLOATEDIT_t* ptr, KOVA_HANDLER_t<float> fkt) {
  KOVA_FloatEditSetHandler(ptr, fkt.Untyped());
}

void KOVA_FloatEditInit(void);
void KOVA_FloatEditUpdate(void);
bool KOVA_FloatEditTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_FloatEditDraw(SFLOATEDIT_t* ptr);

#endif
