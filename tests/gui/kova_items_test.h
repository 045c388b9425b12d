// SPDX-License-Identifier: MIT
// Check shared by the list-type widgets' tests: a widget's six item
// functions are the shared item operations, applied to that widget.
#ifndef KOVA_ITEMS_TEST_H
#define KOVA_ITEMS_TEST_H

#include <gtest/gtest.h>
#include <stdint.h>

#include "kova_core.h"
#include "kova_widget.h"

template <typename OBJ>
struct KOVA_ITEM_FKT_t {
  void (*add)(OBJ*, const char*);
  void (*del)(OBJ*, uint16_t);
  void (*insert)(OBJ*, uint16_t, const char*);
  void (*set)(OBJ*, uint16_t, const char*);
  char* (*get)(OBJ*, uint16_t);
  uint16_t (*cnt)(OBJ*);
};

// Add, insert, set, get, count and delete on a widget without items, with
// their effect on the texts, the count, ram_used and the redraw mark.
template <typename OBJ>
void ExpectSharedItemFunctions(OBJ* obj, const KOVA_ITEM_FKT_t<OBJ>& f) {
  const uint32_t ram = KOVA_GetUsedRam();
  char a[] = "A", b[] = "B", c[] = "C";
  f.add(obj, a);
  f.insert(obj, 0, b);
  f.set(obj, 1, c);
  EXPECT_STREQ(f.get(obj, 0), "B");
  EXPECT_STREQ(f.get(obj, 1), "C");
  EXPECT_EQ(f.get(obj, 2), nullptr);
  EXPECT_EQ(f.cnt(obj), 2);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 48);
  obj->status &= (uint8_t)~KOVA_STATUS_REDRAW;
  f.del(obj, 0);
  EXPECT_STREQ(f.get(obj, 0), "C");
  EXPECT_EQ(f.cnt(obj), 1);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 24);
  EXPECT_NE(obj->status & KOVA_STATUS_REDRAW, 0);
  EXPECT_EQ(f.get(nullptr, 0), nullptr);
  EXPECT_EQ(f.cnt(nullptr), 0);
}

#endif
