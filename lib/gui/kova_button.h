// SPDX-License-Identifier: MIT
// Button: a rectangle with a centred caption that reacts to touch. A push
// button is active while it is held down and reports the release wherever
// the finger lifts; a push-pull button toggles on every new press. An
// active button is drawn with its two colours swapped and, in the 3D
// style, with a lowered frame. The callback gets the new state.
#ifndef KOVA_BUTTON_H
#define KOVA_BUTTON_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_widget.h"

#define KOVA_BUTTON_RAM 36

enum SBUTTON_MODE_t : uint8_t { SBUTTON_PUSH = 0, SBUTTON_PUSHPULL = 1 };

#define SBUTTON_AKTIV 0x01  // status: pressed or switched on
#define SBUTTON_3D 0x40     // status: 3D style

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(bool);
  SBUTTON_MODE_t mode;
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;
  uint16_t col_frame;  // frame and caption colour while inactive
  uint16_t col_back;   // face colour while inactive
  const char* txt_ptr;       // caption, not copied; null = none
  ZR_Font* font;
  uint8_t status;
} SBUTTON_t;

typedef KOVA_REGISTRY_t<SBUTTON_t> KOVA_BUTTON_t;
extern KOVA_BUTTON_t KOVA_BUTTON;
extern const KOVA_WIDGET_TYPE_t KOVA_BUTTON_TYPE;

// New inactive 3D push button in the active window; null if it cannot be
// placed (see the widget framework) or the heap is exhausted.
SBUTTON_t* KOVA_ButtonCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null button and redraw (at the next KOVA_Do) only on change.
void KOVA_ButtonSetMode(SBUTTON_t* ptr, SBUTTON_MODE_t mode);  // keeps the active state
void KOVA_ButtonSetStyle(SBUTTON_t* ptr, STYLE_TYP_t style);    // flat, or 3D for any other style
void KOVA_ButtonSetFrameSize(SBUTTON_t* ptr, uint8_t px);
void KOVA_ButtonSetColor(SBUTTON_t* ptr, uint16_t c1, uint16_t c2);  // frame/text, face
void KOVA_ButtonSetText(SBUTTON_t* ptr, const char* txt);                  // compared by address
void KOVA_ButtonSetFont(SBUTTON_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
void KOVA_ButtonSetAktiv(SBUTTON_t* ptr, bool aktiv);  // calls no callback
// Stores the callback, a function taking bool; no redraw.
void KOVA_ButtonSetHandler(SBUTTON_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(bool) (kova_handler.h).
inline void KOVA_ButtonSetHandler(SBUTTON_t* ptr, KOVA_HANDLER_t<bool> fkt) {
  KOVA_ButtonSetHandler(ptr, fkt.Untyped());
}
bool KOVA_ButtonIsAktiv(SBUTTON_t* ptr);  // false for null

void KOVA_ButtonInit(void);
void KOVA_ButtonUpdate(void);
bool KOVA_ButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_ButtonDraw(SBUTTON_t* ptr);

#endif
