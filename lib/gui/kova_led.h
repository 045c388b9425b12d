// SPDX-License-Identifier: MIT
// LED: a passive on/off indicator, a filled circle or square in col_on
// while it is on and in col_off while it is off, with a 3D rim, a flat
// frame or no frame. The application switches it; it takes no touch. A
// round LED paints only its disc: the corners of its bounding square keep
// what lies below (the window or a panel).
#ifndef KOVA_LED_H
#define KOVA_LED_H

#include <stdint.h>

#include "kova_widget.h"

#define KOVA_LED_RAM 20

enum SLED_TYP_t : uint8_t { SLED_ROUND = 0, SLED_RECT = 1 };

#define SLED_AKTIV 0x01  // status: on

typedef struct {
  uint16_t window_nr;
  SLED_TYP_t typ;
  STYLE_TYP_t style;  // 3D rim, or flat with frame_size
  uint16_t xpos, ypos;
  uint16_t size;  // side of the square, diameter of the circle
  uint8_t frame_size;
  uint16_t col_frame;
  uint16_t col_off;  // fill while off
  uint16_t col_on;   // fill while on
  uint8_t status;
} SLED_t;

typedef KOVA_REGISTRY_t<SLED_t> KOVA_LED_t;
extern KOVA_LED_t KOVA_LED;
extern const KOVA_WIDGET_TYPE_t KOVA_LED_TYPE;

// New LED in the active window: round, raised, off (dark green); null if
// it cannot be placed (see the widget framework, square objects) or the
// heap is exhausted.
SLED_t* KOVA_LedCreate(uint16_t x, uint16_t y, uint16_t s);
// Setters ignore a null LED and redraw (at the next KOVA_Do) only on
// change; Toggle always redraws.
void KOVA_LedSetTyp(SLED_t* ptr, SLED_TYP_t typ);
void KOVA_LedSetStyle(SLED_t* ptr, STYLE_TYP_t style);
void KOVA_LedOn(SLED_t* ptr);
void KOVA_LedOff(SLED_t* ptr);
void KOVA_LedToggle(SLED_t* ptr);
void KOVA_LedSetAktiv(SLED_t* ptr, bool aktiv);
void KOVA_LedSetFrameSize(SLED_t* ptr, uint8_t px);
void KOVA_LedSetColor(SLED_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // frame, on, off
bool KOVA_LedIsAktiv(SLED_t* ptr);                                          // false for null

void KOVA_LedInit(void);
void KOVA_LedUpdate(void);
void P_KOVA_LedDraw(SLED_t* ptr);

#endif
