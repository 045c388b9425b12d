// SPDX-License-Identifier: MIT
// Widget types: the type table and its walks.
#include "kova_types.h"

#include "kova_widget.h"
#include "kova_window.h"

// Each widget module's type record, referenced weakly: a module that the
// application never calls is not linked, and its record is then null. So
// an image holds only the widget types it uses, with their registries.
extern const KOVA_WIDGET_TYPE_t KOVA_PANEL_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_TEXT_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_BUTTON_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_LED_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_LABEL_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_CHECKBOX_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_GAUGE_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_RBTN_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_LISTBOX_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_SLIDER_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_DROPDOWN_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_SELECTBTN_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_INTEDIT_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_FLOATEDIT_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_PICTURE_TYPE __attribute__((weak));
extern const KOVA_WIDGET_TYPE_t KOVA_GRAPH_TYPE __attribute__((weak));

namespace {

// Every widget type, in painting order: panels beneath everything, the
// graph last. The update chain walks the whole table; the touch chain is
// the same walk over the types that take touches, so that a type which
// takes a new press blocks every touchable type after it.
const KOVA_WIDGET_TYPE_t* const KOVA_TYPES[] = {
    &KOVA_PANEL_TYPE,
    &KOVA_TEXT_TYPE,
    &KOVA_BUTTON_TYPE,
    &KOVA_LED_TYPE,
    &KOVA_LABEL_TYPE,
    &KOVA_CHECKBOX_TYPE,
    &KOVA_GAUGE_TYPE,
    &KOVA_RBTN_TYPE,
    &KOVA_LISTBOX_TYPE,
    &KOVA_SLIDER_TYPE,
    &KOVA_DROPDOWN_TYPE,
    &KOVA_SELECTBTN_TYPE,
    &KOVA_INTEDIT_TYPE,
    &KOVA_FLOATEDIT_TYPE,
    &KOVA_PICTURE_TYPE,
    &KOVA_GRAPH_TYPE,
};

}  // namespace

void P_KOVA_TypesInit(void) {
  if (&KOVA_TEXT_TYPE != nullptr) KOVA_TEXT_TYPE.init();
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type != nullptr && type != &KOVA_TEXT_TYPE) type->init();
  }
}

void P_KOVA_TypesUpdate(bool all) {
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type != nullptr && (*type->update || all)) {
      *type->update = false;
      P_KOVA_TypesRedraw(*type);
    }
  }
}

void P_KOVA_TypesTouch(bool pressed, uint16_t x, uint16_t y, bool blocked, const uint32_t* polls) {
  const uint32_t poll = *polls;
  bool touch_aktion = blocked;
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type == nullptr || type->touch == nullptr) continue;
    touch_aktion = P_KOVA_WidgetTouchFrame(pressed, x, y, touch_aktion, *type->touch);
    if (*polls != poll) return;
  }
}

void P_KOVA_TypesRedraw(const KOVA_WIDGET_TYPE_t& type) {
  for (uint16_t n = 0; n < *type.count; n++) {
    void* obj = type.objects[n];
    const bool marked = (((const uint8_t*)obj)[type.status] & KOVA_STATUS_REDRAW) != 0;
    if (*(const uint16_t*)obj == KOVA_WINDOW.aktiv_window && (marked || KOVA_WINDOW.update_all)) type.draw(obj);
  }
}

bool P_KOVA_TypesPending(void) {
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type != nullptr && *type->update) return true;
  }
  return false;
}

void P_KOVA_TypesWindowCreated(uint16_t x, uint16_t y) {
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type != nullptr && type->window_created != nullptr) type->window_created(x, y);
  }
}

void P_KOVA_TypesCovered(KOVA_HOLES_t* holes) {
  for (const KOVA_WIDGET_TYPE_t* type : KOVA_TYPES) {
    if (type == nullptr || type->area == nullptr) continue;
    for (uint16_t n = 0; n < *type->count; n++) {
      const void* obj = type->objects[n];
      KOVA_RECT_t r;
      if (*(const uint16_t*)obj == KOVA_WINDOW.aktiv_window && type->area(obj, type->place, &r)) P_KOVA_ScreenHoleAdd(holes, r);
    }
  }
}
