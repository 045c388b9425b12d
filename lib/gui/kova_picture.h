// SPDX-License-Identifier: MIT
// Picture: one of two compiled-in RGB565 images in a rectangle, img1 in
// the normal state and img2 in the active state. The image is never
// scaled: its top-left part is shown, cropped to the rectangle, and where
// it is smaller the rest of the rectangle keeps what lies below; a state
// without an image draws nothing. By its mode a picture is a plain image
// that ignores touches, a push button (active while the finger is down,
// released at the first poll after the finger lifts, wherever it lifted)
// or a push-pull button (each new press toggles it). Touch changes are
// drawn at once and then reported to the callback with the new state.
// Pictures are the last type offered a touch: any other widget under the
// finger takes the press first.
#ifndef KOVA_PICTURE_H
#define KOVA_PICTURE_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_widget.h"

#define KOVA_PICTURE_RAM 32

enum SPICTURE_MODE_t : uint8_t {
  SPICTURE_NOBTN = 0,     // plain image; ignores touches
  SPICTURE_PUSH = 1,      // active while the finger is down on it
  SPICTURE_PUSHPULL = 2,  // each new press toggles it
};

#define SPICTURE_AKTIV 0x01  // status: active, shows img2

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(bool);  // called with the new state after a touch change
  SPICTURE_MODE_t mode;
  uint16_t xpos, ypos;
  uint16_t width, height;  // the area the image is drawn into
  ZR_Image* img1;          // normal state, not copied; null = none
  ZR_Image* img2;          // active state, not copied; null = none
  uint8_t status;
} SPICTURE_t;

typedef KOVA_REGISTRY_t<SPICTURE_t> KOVA_PICTURE_t;
extern KOVA_PICTURE_t KOVA_PICTURE;
extern const KOVA_WIDGET_TYPE_t KOVA_PICTURE_TYPE;

// New plain picture without images in the active window; null if it
// cannot be placed (see the widget framework) or the heap is exhausted.
SPICTURE_t* KOVA_PictureCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null picture and redraw (at the next KOVA_Do) only on change.
void KOVA_PictureSetMode(SPICTURE_t* ptr, SPICTURE_MODE_t mode);  // keeps the active state
void KOVA_PictureSetImage1(SPICTURE_t* ptr, ZR_Image* img);       // compared by address
void KOVA_PictureSetImage2(SPICTURE_t* ptr, ZR_Image* img);       // compared by address
void KOVA_PictureSetAktiv(SPICTURE_t* ptr, bool aktiv);           // calls no callback
// Stores the callback, a function taking bool; no redraw.
void KOVA_PictureSetHandler(SPICTURE_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(bool) (kova_handler.h).
inline void KOVA_PictureSetHandler(SPICTURE_t* ptr, KOVA_HANDLER_t<bool> fkt) {
  KOVA_PictureSetHandler(ptr, fkt.Untyped());
}
bool KOVA_PictureIsAktiv(SPICTURE_t* ptr);  // false for null

void KOVA_PictureInit(void);
void KOVA_PictureUpdate(void);
bool KOVA_PictureTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_PictureDraw(SPICTURE_t* ptr);

#endif
