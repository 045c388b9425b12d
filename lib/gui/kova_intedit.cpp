// SPDX-License-Identifier: MIT
// Integer edit widget.
#include "kova_intedit.h"

// Builds an edit field for one int32_t on the shared edit and widget code, adding the defaults,
// the value field to use and the step rule. The setters of visible fields change the record and
// leave drawing to the redraw pass. A tap goes through the touch descriptor to the press function,
// which hands the shared tap code a step and a draw function. The type descriptor ties the redraw
// flag, init, touch, drawing and the template for new records together.
KOVA_INTEDIT_t KOVA_INTEDIT;
namespace {

// A new integer edit: the fields' defaults, range 0 to 100 at 0, step 10.
constexpr SINTEDIT_t P_KOVA_IntEditDefaults(void) {
  SINTEDIT_t e = P_KOVA_EditDefaults<SINTEDIT_t>();
  e.i32_value = 0;
  e.i32_minvalue = 0;
  e.i32_maxvalue = 100;
  e.step_value = 10;
  return e;
}
constexpr SINTEDIT_t KOVA_INTEDIT_NEW = P_KOVA_IntEditDefaults();

}  // namespace

KOVA_RECORD_SIZE(SINTEDIT_t, KOVA_INTEDIT_RAM);
// The record stores its own enum types while the shared edit code has its own numbers for layouts;
// renumbering one side alone stops the build.
static_assert((int)SINTEDIT_H == KOVA_EDIT_LAYOUT_H && (int)SINTEDIT_H2 == KOVA_EDIT_LAYOUT_H2 &&
                  (int)SINTEDIT_V == KOVA_EDIT_LAYOUT_V,
              "layouts as the edit field numbers them");
static_assert((int)SINTEDIT_ALIGN_CENTER == KOVA_ALIGN_CENTER && (int)SINTEDIT_ALIGN_LEFT == KOVA_ALIGN_LEFT &&
                  (int)SINTEDIT_ALIGN_RIGHT == KOVA_ALIGN_RIGHT,
              "alignments as the framework numbers them");

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// One step up or down, held within the limits; computed wide, so that it
// cannot wrap around the int32 range.
int32_t P_KOVA_IntEditStep(const SINTEDIT_t* ptr, bool up) {
  // With limits 0 to 100 and step 10, 95 steps up to 100 and 3 steps down to 0.
  return P_KOVA_WidgetStepInt(ptr->i32_value, ptr->step_value, up, ptr->i32_minvalue, ptr->i32_maxvalue);
}

void P_KOVA_IntEditPress(SINTEDIT_t* ptr, uint16_t x, uint16_t y) {
  P_KOVA_EditTap(ptr, x, y, &SINTEDIT_t::i32_value, P_KOVA_IntEditStep, P_KOVA_IntEditDraw);
}

}  // namespace

SINTEDIT_t* KOVA_IntEditCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SINTEDIT_t*)P_KOVA_WidgetCreateRect(KOVA_INTEDIT_TYPE, x, y, w, h);
}

void KOVA_IntEditSetTyp(SINTEDIT_t* ptr, SINTEDIT_TYP_t typ) {
  P_KOVA_WidgetSet(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::typ, typ);
}

void KOVA_IntEditSetStyle(SINTEDIT_t* ptr, STYLE_TYP_t style) {
  // The record has no style field: only flat or not is kept, as one status bit, so which 3D style
  // was asked for is lost.
  P_KOVA_WidgetSetFlag(KOVA_INTEDIT_TYPE, ptr, KOVA_EDIT_3D, style != STYLE_FLAT);
}

void KOVA_IntEditSetNumFormat(SINTEDIT_t* ptr, uint8_t digits, bool padding) {
  P_KOVA_EditSetNumFormat(KOVA_INTEDIT_TYPE, ptr, digits, padding);
}

void KOVA_IntEditSetAlignment(SINTEDIT_t* ptr, SINTEDIT_ALIGN_t align) {
  P_KOVA_WidgetSet(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::align, align);
}

void KOVA_IntEditSetArrowVisible(SINTEDIT_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_INTEDIT_TYPE, ptr, KOVA_EDIT_ARROWS, visible);
}

void KOVA_IntEditSetFrameSize(SINTEDIT_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::frame_size, px);
}

void KOVA_IntEditSetColor(SINTEDIT_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_INTEDIT_TYPE, ptr, c1, c2, c3);
}

void KOVA_IntEditSetFont(SINTEDIT_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_INTEDIT_TYPE, ptr, font); }

void KOVA_IntEditSetMinMax(SINTEDIT_t* ptr, int32_t min, int32_t max) {
  // The limits come first here and the value last, while P_KOVA_WidgetSetInRange takes the value
  // first; all three members have the same type, so a swapped order would still compile.
  P_KOVA_WidgetSetRange(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::i32_minvalue, &SINTEDIT_t::i32_maxvalue,
                        &SINTEDIT_t::i32_value, min, max);
}

void KOVA_IntEditSetStep(SINTEDIT_t* ptr, uint16_t step) {
  // A step of 0 would leave taps without effect. The cast keeps the conditional a uint16_t like
  // the field; with a plain 1 it would be an int.
  P_KOVA_WidgetSet(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::step_value, step == 0 ? (uint16_t)1 : step);
}

void KOVA_IntEditSetValue(SINTEDIT_t* ptr, int32_t value) {
  P_KOVA_WidgetSetInRange(KOVA_INTEDIT_TYPE, ptr, &SINTEDIT_t::i32_value, &SINTEDIT_t::i32_minvalue,
                          &SINTEDIT_t::i32_maxvalue, value);
}

int32_t KOVA_IntEditGetValue(SINTEDIT_t* ptr) { return ptr == nullptr ? 0 : ptr->i32_value; }

void KOVA_IntEditSetHandler(SINTEDIT_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

namespace {

// Refers to KOVA_INTEDIT_TYPE ahead of its definition, which the header's declaration allows; that
// definition takes this object's address, so this one has to come first.
constexpr KOVA_WIDGET_TOUCH_t KOVA_INTEDIT_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitRectAt, P_KOVA_IntEditPress>(KOVA_INTEDIT_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_INTEDIT_TYPE = {&KOVA_INTEDIT.update, KOVA_IntEditInit, &KOVA_INTEDIT_TOUCH, nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_INTEDIT, P_KOVA_IntEditDraw),
                                              KOVA_WIDGET_NEW(SINTEDIT_t, KOVA_INTEDIT_NEW, KOVA_INTEDIT_RAM)};

void KOVA_IntEditInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_INTEDIT_TOUCH); }

void KOVA_IntEditUpdate(void) { P_KOVA_TypesRedraw(KOVA_INTEDIT_TYPE); }

bool KOVA_IntEditTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_INTEDIT_TOUCH);
}

void P_KOVA_IntEditDraw(SINTEDIT_t* ptr) { P_KOVA_EditDraw(ptr, &SINTEDIT_t::i32_value); }
