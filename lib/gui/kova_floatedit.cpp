// SPDX-License-Identifier: MIT
// Float edit widget.
#include "kova_floatedit.h"

#include <float.h>

#include <cmath>

// Binds the shared edit field of kova_edit.h to a float value, adding the step arithmetic, the
// starting values and the checks that keep NaN out of the record. A touch goes from
// KOVA_FloatEditTouch through the touch descriptor to P_KOVA_FloatEditPress, whose P_KOVA_EditTap
// stores the stepped value, draws the field and then runs the callback. The setters hand a member
// pointer and KOVA_FLOATEDIT_TYPE to the framework, which stores the value and marks the field for
// drawing.
KOVA_FLOATEDIT_t KOVA_FLOATEDIT;
namespace {

// A new float edit: the fields' defaults, range 0 to 100 at 0, step 10.
constexpr SFLOATEDIT_t P_KOVA_FloatEditDefaults(void) {
  SFLOATEDIT_t e = P_KOVA_EditDefaults<SFLOATEDIT_t>();
  e.f_value = 0.0f;
  e.f_minvalue = 0.0f;
  e.f_maxvalue = 100.0f;
  e.step_value = 10.0f;
  return e;
}
constexpr SFLOATEDIT_t KOVA_FLOATEDIT_NEW = P_KOVA_FloatEditDefaults();

}  // namespace

KOVA_RECORD_SIZE(SFLOATEDIT_t, KOVA_FLOATEDIT_RAM);
// P_KOVA_EditDrawBody and P_KOVA_EditTap compare the layout by number, so a mismatch would compile
// and then show the wrong arrows or reverse the direction of a tap.
static_assert((int)SFLOATEDIT_H == KOVA_EDIT_LAYOUT_H && (int)SFLOATEDIT_H2 == KOVA_EDIT_LAYOUT_H2 &&
                  (int)SFLOATEDIT_V == KOVA_EDIT_LAYOUT_V,
              "layouts as the edit field numbers them");
static_assert((int)SFLOATEDIT_ALIGN_CENTER == KOVA_ALIGN_CENTER && (int)SFLOATEDIT_ALIGN_LEFT == KOVA_ALIGN_LEFT &&
                  (int)SFLOATEDIT_ALIGN_RIGHT == KOVA_ALIGN_RIGHT,
              "alignments as the framework numbers them");

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// One step up or down in single precision; only a value that passes the
// limit in the direction of the step is held at it. A finite step never
// turns a number into NaN, not even an infinite one.
float P_KOVA_FloatEditStep(const SFLOATEDIT_t* ptr, bool up) {
  if (up) {
    // With value 95, step 10 and maximum 100, the sum 105 is held at 100; the next step down then
    // gives 90, not 95. Testing one limit is enough because the step is positive and the value
    // already lies within both.
    const float value = ptr->f_value + ptr->step_value;
    return value > ptr->f_maxvalue ? ptr->f_maxvalue : value;
  }
  const float value = ptr->f_value - ptr->step_value;
  return value < ptr->f_minvalue ? ptr->f_minvalue : value;
}

void P_KOVA_FloatEditPress(SFLOATEDIT_t* ptr, uint16_t x, uint16_t y) {
  P_KOVA_EditTap(ptr, x, y, &SFLOATEDIT_t::f_value, P_KOVA_FloatEditStep, P_KOVA_FloatEditDraw);
}

}  // namespace

SFLOATEDIT_t* KOVA_FloatEditCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SFLOATEDIT_t*)P_KOVA_WidgetCreateRect(KOVA_FLOATEDIT_TYPE, x, y, w, h);
}

void KOVA_FloatEditSetTyp(SFLOATEDIT_t* ptr, SFLOATEDIT_TYP_t typ) {
  P_KOVA_WidgetSet(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::typ, typ);
}

void KOVA_FloatEditSetStyle(SFLOATEDIT_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_FLOATEDIT_TYPE, ptr, KOVA_EDIT_3D, style != STYLE_FLAT);
}

void KOVA_FloatEditSetNumFormat(SFLOATEDIT_t* ptr, uint8_t digits, bool padding) {
  P_KOVA_EditSetNumFormat(KOVA_FLOATEDIT_TYPE, ptr, digits, padding);
}

void KOVA_FloatEditSetAlignment(SFLOATEDIT_t* ptr, SFLOATEDIT_ALIGN_t align) {
  P_KOVA_WidgetSet(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::align, align);
}

void KOVA_FloatEditSetArrowVisible(SFLOATEDIT_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_FLOATEDIT_TYPE, ptr, KOVA_EDIT_ARROWS, visible);
}

void KOVA_FloatEditSetFrameSize(SFLOATEDIT_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::frame_size, px);
}

void KOVA_FloatEditSetColor(SFLOATEDIT_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_FLOATEDIT_TYPE, ptr, c1, c2, c3);
}

void KOVA_FloatEditSetFont(SFLOATEDIT_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_FLOATEDIT_TYPE, ptr, font); }

void KOVA_FloatEditSetMinMax(SFLOATEDIT_t* ptr, float min, float max) {
  P_KOVA_WidgetSetRange(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::f_minvalue, &SFLOATEDIT_t::f_maxvalue,
                        &SFLOATEDIT_t::f_value, min, max);
}

// The floor also covers zero and negative steps: -5 becomes 0.001, so a step up can never count
// down. The step is corrected before it is stored, so that the change test sees the final number.
void KOVA_FloatEditSetStep(SFLOATEDIT_t* ptr, float step) {
  // NaN fails the comparison and takes the floor as well; an infinite
  // step would turn an infinite value into NaN (inf - inf).
  if (!(step >= KOVA_FLOATEDIT_STEP_MIN)) {
    step = KOVA_FLOATEDIT_STEP_MIN;
  } else if (step > FLT_MAX) {
    step = FLT_MAX;
  }
  P_KOVA_WidgetSet(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::step_value, step);
}

void KOVA_FloatEditSetValue(SFLOATEDIT_t* ptr, float value) {
  // NaN has to be stopped here: it fails every comparison, so the limit tests in
  // P_KOVA_FloatEditStep would let it through and each later step would yield NaN again.
  if (std::isnan(value)) return;
  P_KOVA_WidgetSetInRange(KOVA_FLOATEDIT_TYPE, ptr, &SFLOATEDIT_t::f_value, &SFLOATEDIT_t::f_minvalue,
                          &SFLOATEDIT_t::f_maxvalue, value);
}

float KOVA_FloatEditGetValue(SFLOATEDIT_t* ptr) { return ptr == nullptr ? 0.0f : ptr->f_value; }

void KOVA_FloatEditSetHandler(SFLOATEDIT_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

namespace {

// This descriptor and KOVA_FLOATEDIT_TYPE refer to each other; that works because the header
// declares the type extern before its definition below.
constexpr KOVA_WIDGET_TOUCH_t KOVA_FLOATEDIT_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitRectAt, P_KOVA_FloatEditPress>(KOVA_FLOATEDIT_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_FLOATEDIT_TYPE = {&KOVA_FLOATEDIT.update, KOVA_FloatEditInit, &KOVA_FLOATEDIT_TOUCH, nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_FLOATEDIT, P_KOVA_FloatEditDraw),
                                                KOVA_WIDGET_NEW(SFLOATEDIT_t, KOVA_FLOATEDIT_NEW, KOVA_FLOATEDIT_RAM)};

void KOVA_FloatEditInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_FLOATEDIT_TOUCH); }

void KOVA_FloatEditUpdate(void) { P_KOVA_TypesRedraw(KOVA_FLOATEDIT_TYPE); }

bool KOVA_FloatEditTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_FLOATEDIT_TOUCH);
}

// Also called directly by a tap, without waiting for the next update. When visible buttons do not
// fit, P_KOVA_EditDraw stops after the box and no number appears.
void P_KOVA_FloatEditDraw(SFLOATEDIT_t* ptr) { P_KOVA_EditDraw(ptr, &SFLOATEDIT_t::f_value); }
