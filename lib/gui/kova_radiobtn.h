// SPDX-License-Identifier: MIT
// Radio button: a round two-state widget in a numbered group. Activating a
// radio button, by touch or by program, deactivates the other active
// members of its group, in every window, so one member of a group is
// active at a time; nothing deactivates a radio button directly. A touch
// on an inactive radio button activates it, redraws it and the members it
// turned off in the active window at once, and calls its callback with
// true; a touch on an active one changes nothing but is still taken. An
// active radio button shows a dot in the frame colour in its centre. The
// corners of its bounding square are not painted, yet touch it.
#ifndef KOVA_RADIOBTN_H
#define KOVA_RADIOBTN_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_widget.h"

#define KOVA_RBTN_RAM 28

#define SRBTN_AKTIV 0x01  // status: active

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(bool);  // called with true when a touch activates it
  uint16_t group_nr;      // groups span all windows; 0 by default
  STYLE_TYP_t style;
  uint16_t xpos, ypos;  // bounding square
  uint16_t size;        // side of the bounding square; radius size / 2
  uint8_t frame_size;   // flat ring
  uint16_t col_frame;   // flat ring and dot
  uint16_t col_back;    // inside
  uint8_t status;
} SRBTN_t;

typedef KOVA_REGISTRY_t<SRBTN_t> KOVA_RBTN_t;
extern KOVA_RBTN_t KOVA_RBTN;
extern const KOVA_WIDGET_TYPE_t KOVA_RBTN_TYPE;

// New inactive, lowered radio button of group 0 in the active window, in a
// bounding square of side s, shortened to end on the screen. Null if it
// cannot be placed (see the widget framework) or the heap is exhausted.
SRBTN_t* KOVA_RadioButtonCreate(uint16_t x, uint16_t y, uint16_t s);
// Only stores the number: changes no state and redraws nothing, so a group
// may hold two active members until its next activation.
void KOVA_RadioButtonSetGroup(SRBTN_t* ptr, uint16_t group_nr);
// Setters ignore a null radio button and redraw (at the next KOVA_Do) only on change.
void KOVA_RadioButtonSetStyle(SRBTN_t* ptr, STYLE_TYP_t style);
void KOVA_RadioButtonSetFrameSize(SRBTN_t* ptr, uint8_t px);
void KOVA_RadioButtonSetColor(SRBTN_t* ptr, uint16_t c1, uint16_t c2);  // ring/dot, inside
// Activates it and deactivates the rest of its group; all changed members
// are redrawn by the next KOVA_Do (those of hidden windows when their
// window is shown). Calls no callback.
void KOVA_RadioButtonSetAktiv(SRBTN_t* ptr);
// Stores the callback, a function taking bool; no redraw.
void KOVA_RadioButtonSetHandler(SRBTN_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(bool) (kova_handler.h).
inline void KOVA_RadioButtonSetHandler(SRBTN_t* ptr, KOVA_HANDLER_t<bool> fkt) {
  KOVA_RadioButtonSetHandler(ptr, fkt.Untyped());
}
bool KOVA_RadioButtonIsAktiv(SRBTN_t* ptr);  // false for null

void KOVA_RadioButtonInit(void);
void KOVA_RadioButtonUpdate(void);
bool KOVA_RadioButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_RadioButtonDraw(SRBTN_t* ptr);
// Radius of the dot inside a circle of radius r whose border takes d pixels.
uint16_t P_KOVA_RadioButtonDot(uint16_t r, uint16_t d);

#endif
