// SPDX-License-Identifier: MIT
// Slider: an integer value between a minimum and a maximum, shown as the
// place of a square knob in a horizontal or vertical track, with an arrow
// button at each end unless they are hidden. The knob cannot be dragged:
// a tap on the left (upper) half of the slider, arrows and track together,
// lowers the value by one step, a tap on the right (lower) half raises it,
// never past the limits. A held finger changes it once. Each change by
// touch is drawn at once and reported to the callback; a tap at the limit
// is taken but changes nothing. The minimum is at the left (top). A slider
// too small for its arrows and knob shows only its background but still
// takes taps.
#ifndef KOVA_SLIDER_H
#define KOVA_SLIDER_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_widget.h"

#define KOVA_SLIDER_RAM 40

enum SSLIDER_TYP_t : uint8_t { SSLIDER_H = 0, SSLIDER_V = 1 };

#define SSLIDER_3D 0x20     // status: 3D style
#define SSLIDER_ARROWS 0x40  // status: arrow buttons shown

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(int32_t);  // called with the new value after a touch changed it
  SSLIDER_TYP_t typ;
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;   // flat frame
  uint16_t col_frame;   // flat frame, knob and arrows
  uint16_t col_back;    // track and inside of the arrow buttons
  int32_t min_value;    // always below max_value
  int32_t max_value;
  int32_t akt_value;    // always within [min_value, max_value]
  uint16_t step_value;  // change per tap, at least 1
  uint8_t status;
} SSLIDER_t;

typedef KOVA_REGISTRY_t<SSLIDER_t> KOVA_SLIDER_t;
extern KOVA_SLIDER_t KOVA_SLIDER;
extern const KOVA_WIDGET_TYPE_t KOVA_SLIDER_TYPE;

// New horizontal 3D slider with arrows in the active window: range 0..100,
// value 0, step 10, black on the default background. Null if it cannot be
// placed (see the widget framework) or the heap is exhausted.
SSLIDER_t* KOVA_SliderCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null slider and redraw (at the next KOVA_Do) only on change.
void KOVA_SliderSetTyp(SSLIDER_t* ptr, SSLIDER_TYP_t typ);   // other values draw only the background
void KOVA_SliderSetStyle(SSLIDER_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
void KOVA_SliderSetArrowVisible(SSLIDER_t* ptr, bool visible);
void KOVA_SliderSetFrameSize(SSLIDER_t* ptr, uint8_t px);
void KOVA_SliderSetColor(SSLIDER_t* ptr, uint16_t c1, uint16_t c2);  // frame/knob/arrows, track
// Ignored unless min < max; the value is moved into the new range.
void KOVA_SliderSetMinMax(SSLIDER_t* ptr, int32_t min, int32_t max);
void KOVA_SliderSetStep(SSLIDER_t* ptr, uint16_t step);  // 0 is taken as 1
// Stores the value held within the range; calls no callback.
void KOVA_SliderSetValue(SSLIDER_t* ptr, int32_t value);
int32_t KOVA_SliderGetValue(SSLIDER_t* ptr);  // 0 for null
// Stores the callback, a function taking int32_t; no redraw.
void KOVA_SliderSetHandler(SSLIDER_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(int32_t) (kova_handler.h).
inline void KOVA_SliderSetHandler(SSLIDER_t* ptr, KOVA_HANDLER_t<int32_t> fkt) {
  KOVA_SliderSetHandler(ptr, fkt.Untyped());
}

void KOVA_SliderInit(void);
void KOVA_SliderUpdate(void);
bool KOVA_SliderTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_SliderDraw(SSLIDER_t* ptr);

#endif
