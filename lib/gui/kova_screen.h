// SPDX-License-Identifier: MIT
// Screen drawing layer: the only way the GUI draws, always in portrait
// coordinates. Each function first moves its start point onto the screen
// (x above 239 to 239, y above 319 to 319) and returns for a zero size;
// then it calls the graphic primitives and the font renderer. Sizes are
// shortened here so that start + size stays on the screen (x 240, y 320)
// for rectangles, straight runs, discs, rings, arrow buttons and 3D frames;
// images are cut at the right and bottom edges by the primitives alone, and
// text here alone (the font renderer never cuts). On top of the
// primitives the layer adds the library's look: 2-pixel 3D frames and
// rings, arrow buttons and RGB565 images.
#ifndef KOVA_SCREEN_H
#define KOVA_SCREEN_H

#include <stdint.h>

#include "zr_font.h"
#include "zr_graphic.h"
#include "zr_image.h"

enum STYLE_TYP_t : uint8_t { STYLE_FLAT = 0, STYLE_RAISED = 1, STYLE_LOWERED = 2 };
enum SSCREEN_ARROW_t : uint8_t { SARROW_UP = 0, SARROW_DOWN = 1, SARROW_LEFT = 2, SARROW_RIGHT = 3 };

#define KOVA_COL_WHITE 0xFFFF
#define KOVA_COL_BLACK 0x0000
#define KOVA_COL_RED 0xF800
#define KOVA_COL_GREEN 0x07E0
#define KOVA_COL_BLUE 0x001F
#define KOVA_COL_BACK 0xD69A   // default background of windows and widgets
#define KOVA_COL_3D_LIGHT 0xEF5D
#define KOVA_COL_3D_SHADOW 0x8410

void KOVA_ScreenDrawPixel(uint16_t xp, uint16_t yp, uint16_t c);
// Both end points are moved onto the screen separately.
void KOVA_ScreenDrawLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t c);
void KOVA_ScreenDrawFullRect(uint16_t xp, uint16_t yp, uint16_t w, uint16_t h, uint16_t c);
void KOVA_ScreenDrawFullCircle(uint16_t xp, uint16_t yp, uint16_t r, uint16_t c);
void KOVA_ScreenStraight(uint16_t xp, uint16_t yp, uint16_t l, LCD_DIR_t d, uint16_t c);
// A null string draws nothing; the string's extent is not limited, but
// cells that start past the right edge and rows past the bottom edge are
// left out.
void KOVA_ScreenDrawString(uint16_t xp, uint16_t yp, const char* ptr, ZR_Font* font, uint16_t vg, uint16_t bg);
// Square of side s: c1 border and arrow outline, c2 inside.
void KOVA_ScreenDrawArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t m, uint16_t c1, uint16_t c2);
// 2-pixel raised or lowered frame on the rectangle's border; flat draws nothing.
void KOVA_ScreenDraw3DFrame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style);
// 2-pixel 3D ring of radius r; upper-left half light when raised.
void KOVA_ScreenDraw3DCircle(uint16_t x, uint16_t y, uint16_t r, STYLE_TYP_t style);
// Top-left w x h part of the image at (x, y); never scaled.
void KOVA_ScreenDrawImage(ZR_Image* img, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Half of a circle outline: m 0 the upper-left half, otherwise the lower-right.
void P_KOVA_Screen3DArc(uint16_t xp, uint16_t yp, uint16_t r, uint16_t c, uint8_t m);

// ---- Bodies painted once -------------------------------------------------------
//
// The library's windows and widgets paint their bodies with these: every
// pixel of the area once, where a fill over a fill would write the inside
// twice, with the same final pixels. They take an area on the screen, as
// every window and widget is; the public functions above keep their own
// sequence of fills when an application calls them.

typedef struct {
  uint16_t x, y, w, h;
} KOVA_RECT_t;

// Parts of an area that a drawing later in the same pass paints wholly
// and opaquely, and that need no paint before it. At most KOVA_HOLES_MAX;
// when more are offered the largest are kept (a part not kept is painted
// and then painted over, as without holes).
#define KOVA_HOLES_MAX 12
typedef struct {
  uint8_t n;
  KOVA_RECT_t r[KOVA_HOLES_MAX];
} KOVA_HOLES_t;

// Adds a part (nothing for an empty one).
void P_KOVA_ScreenHoleAdd(KOVA_HOLES_t* holes, KOVA_RECT_t r);
// Fills the rectangle in c except where it lies under a hole; null holes:
// all of it. In bands of rows between the holes' top and bottom edges,
// each band's gaps one rectangle each.
void P_KOVA_ScreenFillAround(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t c, const KOVA_HOLES_t* holes);
// The cells that KOVA_ScreenDrawString paints wholly for `ptr` at (x, y):
// false unless the screen is in portrait, where the cells lie side by side
// along x, all of them are on the screen and every character is 7-bit
// (one cell each).
bool P_KOVA_ScreenStringArea(uint16_t x, uint16_t y, const char* ptr, const ZR_Font* font, KOVA_RECT_t* r);
// The inset of the content of a body in the look below.
uint16_t P_KOVA_ScreenBoxInset(uint16_t w, uint16_t h, STYLE_TYP_t style, uint8_t frame_size);
// A rectangular body in one of the library's looks, outside the holes;
// returns the inset of its content. 3D (raised or lowered): the inside in
// col_fill and the 2-pixel frame on it, inset 2. Flat with a frame of d
// pixels (d limited to half the width, then to half the height): the
// border in col_frame around the inside in col_fill, inset d. Flat
// without a frame, and any other style: all in col_fill, inset 0.
uint16_t P_KOVA_ScreenDrawBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style, uint8_t frame_size,
                              uint16_t col_frame, uint16_t col_fill, const KOVA_HOLES_t* holes);
// The arrow button of KOVA_ScreenDrawArrowBtn, painted once; in the 3D
// look (`look3d`) under a raised frame, which covers its border.
void P_KOVA_ScreenArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t m, uint16_t c1, uint16_t c2,
                           bool look3d);

#endif
