// SPDX-License-Identifier: MIT
// LED widget.
#include "kova_led.h"

KOVA_LED_t KOVA_LED;
namespace {

// A square LED paints its whole square; a round one leaves the corners.
bool P_KOVA_LedArea(const SLED_t* obj, KOVA_RECT_t* r) {
  if (obj->typ != SLED_RECT) return false;
  return P_KOVA_WidgetSquareArea(obj, r);
}


// A new LED: a raised round LED, off, dark green when off and green when on.
constexpr SLED_t P_KOVA_LedDefaults(void) {
  SLED_t l{};
  l.typ = SLED_ROUND;
  l.style = STYLE_RAISED;
  l.frame_size = 1;
  l.col_frame = KOVA_COL_BLACK;
  l.col_off = 0x03E0;  // dark green
  l.col_on = KOVA_COL_GREEN;
  l.status = KOVA_STATUS_REDRAW;
  return l;
}
constexpr SLED_t KOVA_LED_NEW = P_KOVA_LedDefaults();

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_LED_TYPE = {&KOVA_LED.update, KOVA_LedInit, nullptr, nullptr,
                                          KOVA_WIDGET_COVERAGE(KOVA_LED, P_KOVA_LedDraw, P_KOVA_LedArea),
                                          KOVA_WIDGET_NEW(SLED_t, KOVA_LED_NEW, KOVA_LED_RAM)};

KOVA_RECORD_SIZE(SLED_t, KOVA_LED_RAM);

SLED_t* KOVA_LedCreate(uint16_t x, uint16_t y, uint16_t s) {
  return (SLED_t*)P_KOVA_WidgetCreateSquare(KOVA_LED_TYPE, x, y, s);
}

void KOVA_LedSetTyp(SLED_t* ptr, SLED_TYP_t typ) { P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::typ, typ); }

void KOVA_LedSetStyle(SLED_t* ptr, STYLE_TYP_t style) { P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::style, style); }

void KOVA_LedOn(SLED_t* ptr) { P_KOVA_WidgetSetFlag(KOVA_LED_TYPE, ptr, SLED_AKTIV, true); }

void KOVA_LedOff(SLED_t* ptr) { P_KOVA_WidgetSetFlag(KOVA_LED_TYPE, ptr, SLED_AKTIV, false); }

void KOVA_LedToggle(SLED_t* ptr) {
  if (ptr == nullptr) return;
  ptr->status ^= SLED_AKTIV;
  P_KOVA_WidgetMark(KOVA_LED_TYPE, ptr);
}

void KOVA_LedSetAktiv(SLED_t* ptr, bool aktiv) { P_KOVA_WidgetSetFlag(KOVA_LED_TYPE, ptr, SLED_AKTIV, aktiv); }

void KOVA_LedSetFrameSize(SLED_t* ptr, uint8_t px) { P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::frame_size, px); }

void KOVA_LedSetColor(SLED_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::col_on, c2);
  P_KOVA_WidgetSet(KOVA_LED_TYPE, ptr, &SLED_t::col_off, c3);
}

bool KOVA_LedIsAktiv(SLED_t* ptr) { return P_KOVA_WidgetFlag(ptr, SLED_AKTIV); }

void KOVA_LedInit(void) { P_KOVA_WidgetEmpty(KOVA_LED_TYPE); }

void KOVA_LedUpdate(void) { P_KOVA_TypesRedraw(KOVA_LED_TYPE); }

void P_KOVA_LedDraw(SLED_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const uint16_t fill = (ptr->status & SLED_AKTIV) != 0 ? ptr->col_on : ptr->col_off;
  if (ptr->typ == SLED_ROUND) {
    // Integer division: sizes 20 and 21 both give radius 10, with the centre 10 pixels in from
    // xpos and ypos.
    const uint16_t r = ptr->size / 2;
    P_KOVA_WidgetDrawRound((uint16_t)(ptr->xpos + r), (uint16_t)(ptr->ypos + r), r, ptr->style, ptr->frame_size,
                           ptr->col_frame, fill);
  } else if (ptr->typ == SLED_RECT) {
    // The returned border inset is not needed, as nothing is drawn inside the box.
    P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->size, ptr->size, ptr->style, ptr->frame_size, ptr->col_frame, fill);
  }
}
