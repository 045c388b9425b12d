// SPDX-License-Identifier: MIT
// Item operations of the list-type widgets.
#include "kova_items.h"

namespace {

// Takes the result of a rebuild. When it failed after the old list was
// released, the widget holds no items any more and ram_used stops
// counting them.
bool P_KOVA_ItemsStore(KOVA_ITEMS_t it, StringList_t* list, bool released, uint16_t new_cnt) {
  // A null list with released set and new_cnt 0 is the removal of the last item, not a failure: it
  // falls through and is stored with count 0.
  if (list == nullptr) {
    if (!released) return false;  // failed before the old list was touched
    if (new_cnt != 0) {
      KOVA_WINDOW.ram_used -= (uint32_t)*it.item_cnt * KOVA_ITEM_RAM;
      *it.strlist = nullptr;
      *it.item_cnt = 0;
      *it.item_aktiv = -1;
      // True although the operation failed: the widget lost its items and must be redrawn. Add and
      // insert therefore check the count before they write the text.
      return true;
    }
  }
  // Each operation moves the count by one, so one item's bytes are added or taken off.
  if (new_cnt > *it.item_cnt) {
    KOVA_WINDOW.ram_used += KOVA_ITEM_RAM;
  } else {
    KOVA_WINDOW.ram_used -= KOVA_ITEM_RAM;
  }
  *it.strlist = list;
  *it.item_cnt = new_cnt;
  return true;
}

}  // namespace

bool P_KOVA_ItemsAdd(KOVA_ITEMS_t it, const char* txt) {
  const uint16_t cnt = *it.item_cnt;
  if (txt == nullptr || cnt >= KOVA_STRINGLIST_MAX) return false;
  bool released = false;
  // The first item has no old list to rebuild, so released stays false and a failed create changes
  // nothing. Otherwise the new place is at cnt, behind the last item.
  StringList_t* list = cnt == 0 ? KOVA_StringListCreate(1)
                                : P_KOVA_StringListRebuild(*it.strlist, cnt, (uint16_t)(cnt + 1), cnt, &released);
  if (!P_KOVA_ItemsStore(it, list, released, (uint16_t)(cnt + 1))) return false;
  if (*it.item_cnt != 0) KOVA_StringListSet(*it.strlist, cnt, txt);
  return true;
}

bool P_KOVA_ItemsDelete(KOVA_ITEMS_t it, uint16_t pos) {
  const uint16_t cnt = *it.item_cnt;
  if (cnt == 0 || pos >= cnt) return false;
  bool released = false;
  StringList_t* list = P_KOVA_StringListRebuild(*it.strlist, cnt, (uint16_t)(cnt - 1), pos, &released);
  if (!P_KOVA_ItemsStore(it, list, released, (uint16_t)(cnt - 1))) return false;
  const int16_t aktiv = *it.item_aktiv;
  // Deleting item 1 of 4 with item 3 selected leaves 3 items, so index 3 is out of range and the
  // selection is cleared. With item 2 selected it stays 2, which now names the former item 3.
  if (*it.item_cnt == 0 || aktiv == (int16_t)pos || aktiv >= (int16_t)*it.item_cnt) *it.item_aktiv = -1;
  return true;
}

bool P_KOVA_ItemsInsert(KOVA_ITEMS_t it, uint16_t pos, const char* txt) {
  const uint16_t cnt = *it.item_cnt;
  // An empty list and a pos equal to the count are refused, so appending has to go through
  // P_KOVA_ItemsAdd.
  if (txt == nullptr || cnt == 0 || pos >= cnt || cnt >= KOVA_STRINGLIST_MAX) return false;
  bool released = false;
  StringList_t* list = P_KOVA_StringListRebuild(*it.strlist, cnt, (uint16_t)(cnt + 1), pos, &released);
  if (!P_KOVA_ItemsStore(it, list, released, (uint16_t)(cnt + 1))) return false;
  if (*it.item_cnt != 0) KOVA_StringListSet(*it.strlist, pos, txt);
  return true;
}

bool P_KOVA_ItemsSet(KOVA_ITEMS_t it, uint16_t pos, const char* txt) {
  // With no items every pos is refused, so a null list is not indexed.
  if (txt == nullptr || pos >= *it.item_cnt) return false;
  KOVA_StringListSet(*it.strlist, pos, txt);
  return true;
}

namespace {

// The item fields of the record `obj` at their offsets in `where`.
KOVA_ITEMS_t P_KOVA_ItemsAt(void* obj, uint32_t where) {
  // For example, 0x140E0C08 puts strlist at byte 8, item_cnt at 12, item_aktiv at 14 and status at
  // 20.
  uint8_t* rec = (uint8_t*)obj;
  return KOVA_ITEMS_t{(StringList_t**)(rec + (where & 0xFF)), (uint16_t*)(rec + ((where >> 8) & 0xFF)),
                      (int16_t*)(rec + ((where >> 16) & 0xFF))};
}

// Marks the record and its type for redraw after a change of its items.
void P_KOVA_ItemsMark(void* obj, uint32_t where, bool* update) {
  ((uint8_t*)obj)[where >> 24] |= KOVA_STATUS_REDRAW;
  *update = true;
}

}  // namespace

// The null test comes first because the field pointers are built from obj; the mark follows only a
// reported change.
void P_KOVA_ItemsAddTo(void* obj, const char* txt, uint32_t where, bool* update) {
  if (obj != nullptr && P_KOVA_ItemsAdd(P_KOVA_ItemsAt(obj, where), txt)) P_KOVA_ItemsMark(obj, where, update);
}

void P_KOVA_ItemsDeleteFrom(void* obj, uint16_t pos, uint32_t where, bool* update) {
  if (obj != nullptr && P_KOVA_ItemsDelete(P_KOVA_ItemsAt(obj, where), pos)) P_KOVA_ItemsMark(obj, where, update);
}

void P_KOVA_ItemsInsertInto(void* obj, uint16_t pos, const char* txt, uint32_t where, bool* update) {
  if (obj != nullptr && P_KOVA_ItemsInsert(P_KOVA_ItemsAt(obj, where), pos, txt)) P_KOVA_ItemsMark(obj, where, update);
}

void P_KOVA_ItemsSetIn(void* obj, uint16_t pos, const char* txt, uint32_t where, bool* update) {
  if (obj != nullptr && P_KOVA_ItemsSet(P_KOVA_ItemsAt(obj, where), pos, txt)) P_KOVA_ItemsMark(obj, where, update);
}
