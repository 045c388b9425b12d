// SPDX-License-Identifier: MIT
// Checkbox widget.
#include "kova_checkbox.h"

KOVA_CHECKBOX_t KOVA_CHECKBOX;

namespace {

// A new checkbox: unchecked, in the lowered box look.
constexpr SCHECKBOX_t KOVA_CHECKBOX_NEW = P_KOVA_WidgetBoxLook<SCHECKBOX_t>(STYLE_LOWERED);

}  // namespace

KOVA_RECORD_SIZE(SCHECKBOX_t, KOVA_CHECKBOX_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// A new press on a checkbox toggles it.
void P_KOVA_CheckboxPress(SCHECKBOX_t* ptr) {
  P_KOVA_WidgetSwitch(KOVA_CHECKBOX_TYPE, ptr, SCHECKBOX_AKTIV, (ptr->status & SCHECKBOX_AKTIV) == 0);
}

// The three parallel lines of one diagonal: (p, q) moves its start p
// pixels inwards along the top edge and q pixels down, and its end q
// pixels inwards along the bottom edge and p pixels up. So the lines lie
// one pixel above the diagonal, on it, and one pixel below it.
const uint8_t KOVA_CROSS_SHIFT[3][2] = {{1, 0}, {0, 0}, {0, 1}};

// The cross between the corners (x0, y0) and (x1, y1): the three lines
// along the falling diagonal, then the three along the rising one.
void P_KOVA_CheckboxDrawCross(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint16_t c) {
  for (const auto& sh : KOVA_CROSS_SHIFT) {
    KOVA_ScreenDrawLine((uint16_t)(x0 + sh[0]), (uint16_t)(y0 + sh[1]), (uint16_t)(x1 - sh[1]), (uint16_t)(y1 - sh[0]),
                        c);
  }
  for (const auto& sh : KOVA_CROSS_SHIFT) {
    KOVA_ScreenDrawLine((uint16_t)(x1 - sh[0]), (uint16_t)(y0 + sh[1]), (uint16_t)(x0 + sh[1]), (uint16_t)(y1 - sh[0]),
                        c);
  }
}

}  // namespace

SCHECKBOX_t* KOVA_CheckboxCreate(uint16_t x, uint16_t y, uint16_t s) {
  return (SCHECKBOX_t*)P_KOVA_WidgetCreateSquare(KOVA_CHECKBOX_TYPE, x, y, s);
}

void KOVA_CheckboxSetStyle(SCHECKBOX_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_CHECKBOX_TYPE, ptr, &SCHECKBOX_t::style, style);
}

void KOVA_CheckboxSetFrameSize(SCHECKBOX_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_CHECKBOX_TYPE, ptr, &SCHECKBOX_t::frame_size, px);
}

void KOVA_CheckboxSetColor(SCHECKBOX_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_CHECKBOX_TYPE, ptr, &SCHECKBOX_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_CHECKBOX_TYPE, ptr, &SCHECKBOX_t::col_back, c2);
}

void KOVA_CheckboxSetAktiv(SCHECKBOX_t* ptr, bool aktiv) {
  P_KOVA_WidgetSetFlag(KOVA_CHECKBOX_TYPE, ptr, SCHECKBOX_AKTIV, aktiv);
}

void KOVA_CheckboxSetHandler(SCHECKBOX_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

bool KOVA_CheckboxIsAktiv(SCHECKBOX_t* ptr) { return P_KOVA_WidgetFlag(ptr, SCHECKBOX_AKTIV); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_CHECKBOX_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitSquareAt, P_KOVA_CheckboxPress>(KOVA_CHECKBOX_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_CHECKBOX_TYPE = {&KOVA_CHECKBOX.update, KOVA_CheckboxInit, &KOVA_CHECKBOX_TOUCH, nullptr, KOVA_WIDGET_COVERS_SQUARE(KOVA_CHECKBOX, P_KOVA_CheckboxDraw),
                                               KOVA_WIDGET_NEW(SCHECKBOX_t, KOVA_CHECKBOX_NEW, KOVA_CHECKBOX_RAM)};

void KOVA_CheckboxInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_CHECKBOX_TOUCH); }

void KOVA_CheckboxUpdate(void) { P_KOVA_TypesRedraw(KOVA_CHECKBOX_TYPE); }

bool KOVA_CheckboxTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_CHECKBOX_TOUCH);
}

void P_KOVA_CheckboxDraw(SCHECKBOX_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const uint16_t x = ptr->xpos, y = ptr->ypos, s = ptr->size;
  P_KOVA_WidgetDrawBox(x, y, s, s, ptr->style, ptr->frame_size, ptr->col_frame, ptr->col_back);
  if ((ptr->status & SCHECKBOX_AKTIV) == 0) return;

  // The flat cross runs from corner to corner over the frame; the 3D one
  // keeps clear of the 2-pixel 3D frame.
  const uint16_t a = (ptr->style == STYLE_RAISED || ptr->style == STYLE_LOWERED) ? 2 : 0;
  P_KOVA_CheckboxDrawCross((uint16_t)(x + a), (uint16_t)(y + a), (uint16_t)(x + s - 1 - a), (uint16_t)(y + s - 1 - a),
                           ptr->col_frame);
}
