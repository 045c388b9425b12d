// SPDX-License-Identifier: MIT
// Item operations shared by the list-type widgets, on a minimal record
// with the item fields: what each does to the selection, the count and
// ram_used, and the state a widget is left in when the heap runs out at
// any allocation of an add, a delete or an insert.
#include "kova_items.h"

#include <string>
#include <vector>

#include "kova_gui_test.h"

namespace {

typedef std::vector<std::string> Texts;

typedef struct {
  uint16_t window_nr;
  StringList_t* strlist;
  uint16_t item_cnt;
  int16_t item_aktiv;
  uint8_t status;
} SITEMS_t;

KOVA_REGISTRY_t<SITEMS_t> ITEMS;

class ItemsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Reset();
  }
  void Reset() {
    for (uint16_t n = obj.item_cnt; n > 0; n--) P_KOVA_ItemDelete(ITEMS, &obj, 0);
    obj = SITEMS_t{1, nullptr, 0, -1, 0};
    ITEMS.update = false;
    KOVA_WINDOW.ram_used = 0;
  }
  void Fill(const Texts& texts) {
    for (const std::string& t : texts) {
      std::string copy = t;
      P_KOVA_ItemAdd(ITEMS, &obj, &copy[0]);
    }
    obj.status = 0;
    ITEMS.update = false;
  }
  Texts Read() const {
    Texts t;
    for (uint16_t n = 0; n < obj.item_cnt; n++) t.push_back(P_KOVA_ItemGet(&obj, n));
    return t;
  }
  // The record holds exactly as many items as it counts, its selection is
  // in range and ram_used counts its items.
  void ExpectConsistent() const {
    EXPECT_EQ(obj.strlist == nullptr, obj.item_cnt == 0);
    EXPECT_TRUE(obj.item_aktiv >= -1 && obj.item_aktiv < (int16_t)obj.item_cnt) << obj.item_aktiv;
    EXPECT_EQ(KOVA_WINDOW.ram_used, obj.item_cnt * 24u);
  }
  bool Marked() const { return ITEMS.update && (obj.status & KOVA_STATUS_REDRAW) != 0; }

  SITEMS_t obj = {1, nullptr, 0, -1, 0};
};

char A[] = "A";
char N[] = "N";

}  // namespace

TEST_F(ItemsTest, AddAppendsCopiesUpToNinetyNine) {
  char buf[] = "1234567890123456789012345";
  P_KOVA_ItemAdd(ITEMS, &obj, buf);
  buf[0] = 'X';  // the item is a copy
  EXPECT_EQ(Read(), Texts({"1234567890123456789"}));
  EXPECT_TRUE(Marked());
  for (int n = 1; n < 100; n++) P_KOVA_ItemAdd(ITEMS, &obj, A);
  EXPECT_EQ(obj.item_cnt, 99);
  EXPECT_EQ(KOVA_WINDOW.ram_used, 99u * 24);
  obj.status = 0;
  P_KOVA_ItemAdd(ITEMS, &obj, A);  // the 100th
  P_KOVA_ItemAdd(ITEMS, &obj, nullptr);
  EXPECT_EQ(obj.item_cnt, 99);
  EXPECT_FALSE((obj.status & KOVA_STATUS_REDRAW) != 0);
  ExpectConsistent();
}

TEST_F(ItemsTest, DeleteAndInsertMoveTheSelectionByNumber) {
  enum OP : uint8_t { DEL, INS };
  const struct {
    const char* what;
    Texts before;
    int16_t aktiv;
    OP op;
    uint16_t pos;
    Texts after;
    int16_t aktiv_after;
    bool changed;
  } cases[] = {
      {"delete the selected", {"A", "B", "C"}, 1, DEL, 1, {"A", "C"}, -1, true},
      {"delete before the selection", {"A", "B", "C"}, 1, DEL, 0, {"B", "C"}, 1, true},
      {"delete first, third selected", {"A", "B", "C"}, 2, DEL, 0, {"B", "C"}, -1, true},
      {"delete after the selection", {"A", "B", "C"}, 0, DEL, 2, {"A", "B"}, 0, true},
      {"delete the only item", {"A"}, -1, DEL, 0, {}, -1, true},
      {"delete past the end", {"A", "B"}, 1, DEL, 2, {"A", "B"}, 1, false},
      {"insert before the selection", {"A", "B", "C"}, 1, INS, 0, {"N", "A", "B", "C"}, 1, true},
      {"insert at the selection", {"A", "B", "C"}, 1, INS, 1, {"A", "N", "B", "C"}, 1, true},
      {"insert after the selection", {"A", "B", "C"}, 0, INS, 2, {"A", "B", "N", "C"}, 0, true},
      {"insert at the end", {"A", "B"}, 0, INS, 2, {"A", "B"}, 0, false},
      {"insert into none", {}, -1, INS, 0, {}, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Fill(c.before);
    obj.item_aktiv = c.aktiv;
    if (c.op == DEL) {
      P_KOVA_ItemDelete(ITEMS, &obj, c.pos);
    } else {
      P_KOVA_ItemInsert(ITEMS, &obj, c.pos, N);
    }
    EXPECT_EQ(Read(), c.after);
    EXPECT_EQ(obj.item_aktiv, c.aktiv_after);
    EXPECT_EQ(Marked(), c.changed);
    ExpectConsistent();
  }
}

TEST_F(ItemsTest, SetAndGetStayWithinTheCount) {
  Fill({"A", "B"});
  P_KOVA_ItemSet(ITEMS, &obj, 1, A);  // same text as before? redraws anyway
  EXPECT_TRUE(Marked());
  EXPECT_EQ(Read(), Texts({"A", "A"}));
  obj.status = 0;
  ITEMS.update = false;
  P_KOVA_ItemSet(ITEMS, &obj, 2, N);
  P_KOVA_ItemSet(ITEMS, &obj, 0, nullptr);
  EXPECT_FALSE(Marked());
  EXPECT_EQ(P_KOVA_ItemGet(&obj, 2), nullptr);
  EXPECT_EQ(P_KOVA_ItemGet((SITEMS_t*)nullptr, 0), nullptr);
  EXPECT_EQ(P_KOVA_ItemGetCnt(&obj), 2);
  EXPECT_EQ(P_KOVA_ItemGetCnt((SITEMS_t*)nullptr), 0);
}

// Each allocation of an add, a delete and an insert is made to fail in
// turn. A failure before the old list is released changes nothing; a
// later one leaves the widget empty. Either way the record is consistent
// and the heap holds exactly its items.
TEST_F(ItemsTest, RunningOutOfHeapAtAnyAllocationLeavesAConsistentWidget) {
  enum OP : uint8_t { ADD, ADD_FIRST, DEL, INS };
  const auto block = [](size_t size) { return ((size + 7) & ~(size_t)7) + 8; };
  for (OP op : {ADD, ADD_FIRST, DEL, INS}) {
    for (uint32_t n = 1;; n++) {
      SCOPED_TRACE("op " + std::to_string(op) + " allocation " + std::to_string(n));
      Reset();
      if (op != ADD_FIRST) Fill({"A", "B", "C"});
      obj.item_aktiv = op == ADD_FIRST ? -1 : 2;
      const size_t base = sim_heap_used() - (op == ADD_FIRST ? 0 : block(3 * sizeof(StringList_t)) + 3 * block(20));
      const Texts before = Read();
      const uint32_t start = sim_heap_allocations();
      sim_heap_fail_at(n);
      switch (op) {
        case ADD:
        case ADD_FIRST:
          P_KOVA_ItemAdd(ITEMS, &obj, N);
          break;
        case DEL:
          P_KOVA_ItemDelete(ITEMS, &obj, 0);
          break;
        case INS:
          P_KOVA_ItemInsert(ITEMS, &obj, 0, N);
          break;
      }
      const bool reached = sim_heap_allocations() - start >= n;
      sim_heap_fail_at(0);
      ExpectConsistent();
      const size_t items = obj.item_cnt == 0 ? 0 : block(obj.item_cnt * sizeof(StringList_t)) + obj.item_cnt * block(20);
      EXPECT_EQ(sim_heap_used(), base + items);
      EXPECT_FALSE(LeakFound());
      if (!reached) break;  // every allocation succeeded
      // The temporary copy of three items takes the first four allocations.
      if (op != ADD_FIRST && n <= 4) {
        EXPECT_EQ(Read(), before);
        EXPECT_EQ(obj.item_aktiv, 2);
      } else {
        EXPECT_EQ(Read(), Texts());
      }
      ASSERT_LT(n, 20u);
    }
  }
}
