// SPDX-License-Identifier: MIT
// Radio button widget.
#include "kova_radiobtn.h"

KOVA_RBTN_t KOVA_RBTN;

namespace {

// A new radio button: inactive, in group 0, in the lowered box look.
constexpr SRBTN_t KOVA_RBTN_NEW = P_KOVA_WidgetBoxLook<SRBTN_t>(STYLE_LOWERED);

}  // namespace

KOVA_RECORD_SIZE(SRBTN_t, KOVA_RBTN_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// Deactivates every active member of a group, in all windows. A touch
// (`draw`) redraws those of the active window at once and leaves the
// others to the repaint of their window; a program change marks them all
// for the next redraw pass.
void P_KOVA_RadioButtonLeaveGroup(uint16_t group_nr, bool draw) {
  for (uint16_t n = 0; n < KOVA_RBTN.akt_anz; n++) {
    SRBTN_t* ptr = KOVA_RBTN.ptr[n];
    if (ptr->group_nr != group_nr || (ptr->status & SRBTN_AKTIV) == 0) continue;
    if (draw) {
      ptr->status &= (uint8_t)~SRBTN_AKTIV;
      if (P_KOVA_WidgetVisible(ptr)) P_KOVA_RadioButtonDraw(ptr);
    } else {
      P_KOVA_WidgetSetFlag(KOVA_RBTN_TYPE, ptr, SRBTN_AKTIV, false);
    }
  }
}

// A new press on a radio button activates it, unless it is active already.
void P_KOVA_RadioButtonPress(SRBTN_t* ptr) {
  if ((ptr->status & SRBTN_AKTIV) != 0) return;
  P_KOVA_RadioButtonLeaveGroup(ptr->group_nr, true);
  P_KOVA_WidgetSwitch(KOVA_RBTN_TYPE, ptr, SRBTN_AKTIV, true);
}

}  // namespace

SRBTN_t* KOVA_RadioButtonCreate(uint16_t x, uint16_t y, uint16_t s) {
  return (SRBTN_t*)P_KOVA_WidgetCreateSquare(KOVA_RBTN_TYPE, x, y, s);
}

void KOVA_RadioButtonSetGroup(SRBTN_t* ptr, uint16_t group_nr) {
  if (ptr != nullptr) ptr->group_nr = group_nr;
}

void KOVA_RadioButtonSetStyle(SRBTN_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_RBTN_TYPE, ptr, &SRBTN_t::style, style);
}

void KOVA_RadioButtonSetFrameSize(SRBTN_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_RBTN_TYPE, ptr, &SRBTN_t::frame_size, px);
}

void KOVA_RadioButtonSetColor(SRBTN_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_RBTN_TYPE, ptr, &SRBTN_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_RBTN_TYPE, ptr, &SRBTN_t::col_back, c2);
}

void KOVA_RadioButtonSetAktiv(SRBTN_t* ptr) {
  if (ptr == nullptr || (ptr->status & SRBTN_AKTIV) != 0) return;
  P_KOVA_RadioButtonLeaveGroup(ptr->group_nr, false);
  P_KOVA_WidgetSetFlag(KOVA_RBTN_TYPE, ptr, SRBTN_AKTIV, true);
}

void KOVA_RadioButtonSetHandler(SRBTN_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

bool KOVA_RadioButtonIsAktiv(SRBTN_t* ptr) { return P_KOVA_WidgetFlag(ptr, SRBTN_AKTIV); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_RBTN_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitSquareAt, P_KOVA_RadioButtonPress>(KOVA_RBTN_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_RBTN_TYPE = {&KOVA_RBTN.update, KOVA_RadioButtonInit, &KOVA_RBTN_TOUCH, nullptr, KOVA_WIDGET_OBJECTS(KOVA_RBTN, P_KOVA_RadioButtonDraw), nullptr,
                                           KOVA_WIDGET_NEW(SRBTN_t, KOVA_RBTN_NEW, KOVA_RBTN_RAM)};

void KOVA_RadioButtonInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_RBTN_TOUCH); }

void KOVA_RadioButtonUpdate(void) { P_KOVA_TypesRedraw(KOVA_RBTN_TYPE); }

bool KOVA_RadioButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_RBTN_TOUCH);
}

uint16_t P_KOVA_RadioButtonDot(uint16_t r, uint16_t d) {
  // The dot is 0.8 of the rest n = r - d: float(n) times the double 0.8,
  // rounded to float and truncated. For every n of 16 bits that is 4n / 5
  // in integers. The double 0.8 exceeds 4/5 by less than 2^-54, so the
  // exact product lies above 4n / 5 by less than 2^-38. When 5 divides
  // 4n, that whole number is a float and rounding stays on it; otherwise
  // the product is more than 0.19 away from both neighbouring whole
  // numbers, while a float step below 2^16 is at most 2^-8, so rounding
  // reaches neither. A border wider than the radius leaves no dot.
  return r > d ? (uint16_t)(4u * (uint32_t)(r - d) / 5u) : 0;
}

void P_KOVA_RadioButtonDraw(SRBTN_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const uint16_t r = (uint16_t)(ptr->size / 2);
  const uint16_t cx = (uint16_t)(ptr->xpos + r), cy = (uint16_t)(ptr->ypos + r);
  const uint16_t d = P_KOVA_WidgetDrawRound(cx, cy, r, ptr->style, ptr->frame_size, ptr->col_frame, ptr->col_back);
  if ((ptr->status & SRBTN_AKTIV) != 0) KOVA_ScreenDrawFullCircle(cx, cy, P_KOVA_RadioButtonDot(r, d), ptr->col_frame);
}
