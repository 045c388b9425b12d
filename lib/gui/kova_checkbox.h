// SPDX-License-Identifier: MIT
// Checkbox: a square two-state widget. Every new press on it toggles it,
// redraws it at once and calls the callback with the new state; a finger
// held down toggles it once, and sliding onto another checkbox does
// nothing until the finger is lifted. A checked box shows a thick cross of
// three parallel lines along each diagonal in the frame colour: corner to
// corner over the flat frame, or two pixels inside the 3D frame.
#ifndef KOVA_CHECKBOX_H
#define KOVA_CHECKBOX_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_widget.h"

#define KOVA_CHECKBOX_RAM 24

#define SCHECKBOX_AKTIV 0x01  // status: checked

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(bool);  // called with the new state after a touch toggle
  STYLE_TYP_t style;
  uint16_t xpos, ypos;
  uint16_t size;       // side of the square
  uint8_t frame_size;  // flat style
  uint16_t col_frame;  // flat frame and cross
  uint16_t col_back;   // inside
  uint8_t status;
} SCHECKBOX_t;

typedef KOVA_REGISTRY_t<SCHECKBOX_t> KOVA_CHECKBOX_t;
extern KOVA_CHECKBOX_t KOVA_CHECKBOX;
extern const KOVA_WIDGET_TYPE_t KOVA_CHECKBOX_TYPE;

// New unchecked, lowered checkbox of side s in the active window; the side
// is shortened to end on the screen. Null if it cannot be placed (see the
// widget framework) or the heap is exhausted.
SCHECKBOX_t* KOVA_CheckboxCreate(uint16_t x, uint16_t y, uint16_t s);
// Setters ignore a null checkbox and redraw (at the next KOVA_Do) only on change.
void KOVA_CheckboxSetStyle(SCHECKBOX_t* ptr, STYLE_TYP_t style);
void KOVA_CheckboxSetFrameSize(SCHECKBOX_t* ptr, uint8_t px);
void KOVA_CheckboxSetColor(SCHECKBOX_t* ptr, uint16_t c1, uint16_t c2);  // frame/cross, inside
void KOVA_CheckboxSetAktiv(SCHECKBOX_t* ptr, bool aktiv);                // calls no callback
// Stores the callback, a function taking bool; no redraw.
void KOVA_CheckboxSetHandler(SCHECKBOX_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(bool) (kova_handler.h).
inline void KOVA_CheckboxSetHandler(SCHECKBOX_t* ptr, KOVA_HANDLER_t<bool> fkt) {
  KOVA_CheckboxSetHandler(ptr, fkt.Untyped());
}
bool KOVA_CheckboxIsAktiv(SCHECKBOX_t* ptr);  // false for null

void KOVA_CheckboxInit(void);
void KOVA_CheckboxUpdate(void);
bool KOVA_CheckboxTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_CheckboxDraw(SCHECKBOX_t* ptr);

#endif
