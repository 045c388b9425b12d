// SPDX-License-Identifier: MIT
// Items of the list-type widgets: the six item operations that the
// listbox, the select button and the dropdown share. Each widget keeps its
// item texts in a string list with the count beside it and the index of
// its selected item (-1 = none); these functions work on those three
// fields, count 24 bytes per item in ram_used and never call a callback.
//
// When the heap runs out while a list is being rebuilt after the old list
// was released, the widget is left without items (null list, count 0, no
// selection) and ram_used no longer counts them: it never holds a released
// list or a count of items it does not have.
#ifndef KOVA_ITEMS_H
#define KOVA_ITEMS_H

#include <stdint.h>

#include "kova_stringlist.h"
#include "kova_widget.h"

#define KOVA_ITEM_RAM 24  // bytes counted per item: the pointer and the 20-byte copy

// The item fields of one widget.
typedef struct {
  StringList_t** strlist;
  uint16_t* item_cnt;
  int16_t* item_aktiv;
} KOVA_ITEMS_t;

// Each returns whether the widget's items changed (the widget is then to
// be redrawn).
bool P_KOVA_ItemsAdd(KOVA_ITEMS_t it, const char* txt);
bool P_KOVA_ItemsDelete(KOVA_ITEMS_t it, uint16_t pos);
bool P_KOVA_ItemsInsert(KOVA_ITEMS_t it, uint16_t pos, const char* txt);
bool P_KOVA_ItemsSet(KOVA_ITEMS_t it, uint16_t pos, const char* txt);

// Where a list-type record keeps its items: the byte offsets of strlist,
// item_cnt, item_aktiv and status, from the lowest byte up.
template <typename OBJ>
constexpr uint32_t P_KOVA_ItemsWhere(void) {
  static_assert(sizeof(OBJ) <= 256, "record offsets fit in a byte");
  return (uint32_t)offsetof(OBJ, strlist) | (uint32_t)offsetof(OBJ, item_cnt) << 8 |
         (uint32_t)offsetof(OBJ, item_aktiv) << 16 | (uint32_t)offsetof(OBJ, status) << 24;
}

// The item operations above on the record `obj` whose items lie at
// `where`: a null record is ignored; a change marks the record (its
// status) and its type (*update) for redraw.
void P_KOVA_ItemsAddTo(void* obj, const char* txt, uint32_t where, bool* update);
void P_KOVA_ItemsDeleteFrom(void* obj, uint16_t pos, uint32_t where, bool* update);
void P_KOVA_ItemsInsertInto(void* obj, uint16_t pos, const char* txt, uint32_t where, bool* update);
void P_KOVA_ItemsSetIn(void* obj, uint16_t pos, const char* txt, uint32_t where, bool* update);

// Appends an item (at most 19 bytes of whole UTF-8 characters are kept);
// ignored for a null handle or text and at 99 items.
template <typename R, typename OBJ>
void P_KOVA_ItemAdd(R& reg, OBJ* obj, const char* txt) {
  P_KOVA_ItemsAddTo(obj, txt, P_KOVA_ItemsWhere<OBJ>(), &reg.update);
}

// Removes item `pos`; the selection is cleared when it was that item, when
// it is no longer below the count or when no item is left, and otherwise
// keeps its number.
template <typename R, typename OBJ>
void P_KOVA_ItemDelete(R& reg, OBJ* obj, uint16_t pos) {
  P_KOVA_ItemsDeleteFrom(obj, pos, P_KOVA_ItemsWhere<OBJ>(), &reg.update);
}

// Puts a new item in front of item `pos` (appending is an add); the
// selection keeps its number. Ignored for a null text, `pos` not below the
// count, and at 99 items.
template <typename R, typename OBJ>
void P_KOVA_ItemInsert(R& reg, OBJ* obj, uint16_t pos, const char* txt) {
  P_KOVA_ItemsInsertInto(obj, pos, txt, P_KOVA_ItemsWhere<OBJ>(), &reg.update);
}

// Replaces the text of item `pos` and redraws, even when it is the same.
template <typename R, typename OBJ>
void P_KOVA_ItemSet(R& reg, OBJ* obj, uint16_t pos, const char* txt) {
  P_KOVA_ItemsSetIn(obj, pos, txt, P_KOVA_ItemsWhere<OBJ>(), &reg.update);
}

// The stored copy of item `pos`, valid until the next add, delete or
// insert; null for a null handle or `pos` not below the count.
template <typename OBJ>
char* P_KOVA_ItemGet(OBJ* obj, uint16_t pos) {
  if (obj == nullptr || pos >= obj->item_cnt) return nullptr;
  return obj->strlist[pos];
}

template <typename OBJ>
uint16_t P_KOVA_ItemGetCnt(OBJ* obj) {
  return obj == nullptr ? 0 : obj->item_cnt;
}

// ---- Choosing an item --------------------------------------------------------

// A touch chooses item `index`: when it is an item and not the selected
// one, it becomes the selection, the widget is drawn at once and then the
// callback, if any, is called with the index. Anything else changes
// nothing and calls nothing.
template <typename OBJ>
void P_KOVA_ItemChoose(OBJ* obj, int32_t index, void (*draw)(OBJ*)) {
  if (index < 0 || index >= (int32_t)obj->item_cnt || index == obj->item_aktiv) return;
  obj->item_aktiv = (int16_t)index;
  draw(obj);
  if (obj->fkt_ptr != nullptr) obj->fkt_ptr((uint16_t)index);
}

// ---- Widgets that always show an item ----------------------------------------
// The select button and the dropdown show one of their items at all times;
// the selection cannot be cleared, and a touch needs two items to have
// something to choose between.

#define KOVA_ITEMS_TOUCH_MIN 2

// The selection rule of every draw: no selection without items, item 0
// until another is chosen.
template <typename OBJ>
void P_KOVA_ItemShowFirst(OBJ* obj) {
  if (obj->item_cnt == 0) {
    obj->item_aktiv = -1;
  } else if (obj->item_aktiv == -1) {
    obj->item_aktiv = 0;
  }
}

// Selects item `pos` for the application: ignored unless it is below the
// count; redraws when the selection changes; calls no callback.
template <typename OBJ>
void P_KOVA_ItemSetAktiv(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint16_t pos) {
  if (obj != nullptr && pos < obj->item_cnt) P_KOVA_WidgetSet(type, obj, &OBJ::item_aktiv, (int16_t)pos);
}

// The selected item; -1 for none and for a null handle.
template <typename OBJ>
int16_t P_KOVA_ItemGetAktiv(const OBJ* obj) {
  return obj == nullptr ? -1 : obj->item_aktiv;
}

// Hit test: the object's column from xpos to xpos + width and its rows
// from ypos to ypos + h, edges included, and enough items to choose from.
template <typename OBJ>
bool P_KOVA_ItemsHit(const OBJ* obj, uint16_t x, uint16_t y, uint16_t h) {
  return obj->item_cnt >= KOVA_ITEMS_TOUCH_MIN && P_KOVA_WidgetInRect(x, y, obj->xpos, obj->ypos, obj->width, h);
}

#endif
