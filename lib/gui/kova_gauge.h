// SPDX-License-Identifier: MIT
// Gauge: a passive bar indicator. An integer value between a minimum and a
// maximum is shown as a bar in the frame colour that grows from one inner
// edge of the rectangle (left, right, top or bottom); the rest of the
// inside is the background colour. The border is a 3D frame or a flat
// frame in the bar colour. Values outside the range are held at its ends.
// The application sets the value; the gauge takes no touch.
#ifndef KOVA_GAUGE_H
#define KOVA_GAUGE_H

#include <stdint.h>

#include "kova_widget.h"

#define KOVA_GAUGE_RAM 36

// The inner edge at which the bar starts.
enum SGAUGE_TYP_t : uint8_t {
  SGAUGE_RL = 0,  // at the left, grows to the right
  SGAUGE_LR = 1,  // at the right, grows to the left
  SGAUGE_TB = 2,  // at the top, grows downwards
  SGAUGE_BT = 3,  // at the bottom, grows upwards
};

typedef struct {
  uint16_t window_nr;
  SGAUGE_TYP_t typ;
  STYLE_TYP_t style;  // 3D frame, or flat with frame_size
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;
  uint16_t col_frame;  // flat frame and bar
  uint16_t col_back;   // empty part of the bar area
  int32_t min_value;   // empty bar
  int32_t max_value;   // full bar
  int32_t akt_value;   // always within min_value .. max_value
  uint8_t status;
} SGAUGE_t;

typedef KOVA_REGISTRY_t<SGAUGE_t> KOVA_GAUGE_t;
extern KOVA_GAUGE_t KOVA_GAUGE;
extern const KOVA_WIDGET_TYPE_t KOVA_GAUGE_TYPE;

// New lowered gauge in the active window, filling from the left, range
// 0 .. 100 at value 0; null if it cannot be placed (see the widget
// framework) or the heap is exhausted.
SGAUGE_t* KOVA_GaugeCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null gauge and redraw (at the next KOVA_Do) only on change.
void KOVA_GaugeSetTyp(SGAUGE_t* ptr, SGAUGE_TYP_t typ);
void KOVA_GaugeSetStyle(SGAUGE_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
void KOVA_GaugeSetFrameSize(SGAUGE_t* ptr, uint8_t px);
void KOVA_GaugeSetColor(SGAUGE_t* ptr, uint16_t c1, uint16_t c2);  // frame/bar, empty part
// Ignored unless min < max; the value is then moved into the new range.
void KOVA_GaugeSetMinMax(SGAUGE_t* ptr, int32_t min, int32_t max);
// Stores the value held within the range.
void KOVA_GaugeSetValue(SGAUGE_t* ptr, int32_t value);
int32_t KOVA_GaugeGetValue(SGAUGE_t* ptr);  // 0 for null

void KOVA_GaugeInit(void);
void KOVA_GaugeUpdate(void);
void P_KOVA_GaugeDraw(SGAUGE_t* ptr);

#endif
