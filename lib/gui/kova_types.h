// SPDX-License-Identifier: MIT
// Widget types: the one table of every widget type the library has, in
// painting order, and the walks the core and the window manager run over
// it: emptying the registries at start-up, the update chain, the touch
// chain and the notice that a window was created.
//
// Each widget module exports one constant type record; the table names
// each record through a weak reference, so an image links a widget module
// only when the application calls one of its functions. The records of the
// others are null and every walk skips them. This module is the only one
// besides the widget modules that names a widget type, and it calls
// nothing but the functions the records hold.
#ifndef KOVA_TYPES_H
#define KOVA_TYPES_H

#include <stdint.h>

#include "kova_screen.h"

#define KOVA_STATUS_REDRAW 0x80  // status bit 7 of every widget: draw me

// What the walks need of one widget type: its registry's update flag, the
// function that empties the registry (the type's objects are redrawn by
// P_KOVA_TypesRedraw over the record, which is what the type's update
// function does), its touch record (null for types that take no touch;
// the touch frame of kova_widget.h runs on it, as the type's touch
// function does)
// and what it does when a window is created (null for types that keep
// nothing per window).

//
// `area` (null for types whose draw may leave parts of its area as they
// were) gives the area of one object that the type's draw paints wholly
// with opaque fills in its present state, false when there is none;
// `count` and `objects` are the type's registry, every object record
// opening with its window number; `draw` paints one object.
//
// `defaults` (null for types whose create fills its record itself) is the
// constant record, `size` bytes, that a create copies into a new object
// before it stores the window number first and the place at byte `place`:
// xpos and ypos, then width and height, or the one size of a square type;
// `ram` is what the new record counts in ram_used. `status` is the byte
// offset of every record's status byte, whose bit 7 marks it for redraw.
// `area` is handed the type's `place`.
typedef bool (*KOVA_AREA_FKT_t)(const void* obj, uint8_t place, KOVA_RECT_t* r);

// A widget type's touch function, as the core's touch chain calls it.
typedef bool (*KOVA_TOUCH_FKT_t)(bool pressed, uint16_t x, uint16_t y, bool blocked);

// The hit test of the touch frame (kova_widget.h): whether (x, y) hits the
// object, whose type keeps its place at byte `place`.
typedef bool (*KOVA_HIT_FKT_t)(void* obj, uint8_t place, uint16_t x, uint16_t y);

struct KOVA_WIDGET_TYPE_s;

// What the touch frame needs of one touchable type: its type record, the
// panel's state at its previous poll, its hit test, its press reaction and
// its release handling (null for none).
typedef struct {
  const struct KOVA_WIDGET_TYPE_s* type;
  bool* old_status;
  KOVA_HIT_FKT_t hit;
  void (*press)(void* obj, uint16_t x, uint16_t y);
  void (*release)(void);
} KOVA_WIDGET_TOUCH_t;

typedef struct KOVA_WIDGET_TYPE_s {
  bool* update;
  void (*init)(void);
  const KOVA_WIDGET_TOUCH_t* touch;
  void (*window_created)(uint16_t x, uint16_t y);  // at the window's top-left corner
  uint16_t* count;
  void** objects;
  void (*draw)(void* obj);
  KOVA_AREA_FKT_t area;
  const void* defaults;
  uint8_t size;
  uint8_t place;
  uint8_t status;
  uint8_t ram;
} KOVA_WIDGET_TYPE_t;

// Empties the registry of every linked type: the text objects first, whose
// registry holds the text cursor that window creation moves, then every
// other type in painting order.
void P_KOVA_TypesInit(void);
// The update chain: in painting order, every type whose update flag is set,
// or every type when `all` (the whole window is being repainted), has its
// flag cleared and redraws its objects of the active window.
void P_KOVA_TypesUpdate(bool all);
// The touch chain: offers the touch to every type that takes touches, in
// painting order; the first type is called with `blocked`, and once a type
// has taken a new press, every later type with `blocked` true. The chain
// stops after a type whose callback ran a newer poll (*polls is no longer
// what it was at the start): the later types have seen that poll already.
void P_KOVA_TypesTouch(bool pressed, uint16_t x, uint16_t y, bool blocked, const uint32_t* polls);
// The redraw of one type (its update function): draws, in creation order,
// each of its objects of the active window that is marked, or all of them
// while the whole window is being repainted.
void P_KOVA_TypesRedraw(const KOVA_WIDGET_TYPE_t& type);
// True when some type's update flag is set.
bool P_KOVA_TypesPending(void);
// Tells every linked type that a window was created with its top-left
// corner at (x, y), absolute screen coordinates: the text objects move
// their cursor there.
void P_KOVA_TypesWindowCreated(uint16_t x, uint16_t y);
// Collects into `holes` what the widgets of the active window paint wholly
// and opaquely when all of them are drawn: the areas that every type with
// an `area` function reports for its objects of the active window.
void P_KOVA_TypesCovered(KOVA_HOLES_t* holes);

#endif
