// SPDX-License-Identifier: MIT
// String list: counts and positions it refuses, the texts it keeps, the
// order after a rebuild, and what it leaves on the heap when an
// allocation fails at any point.
#include "kova_stringlist.h"

#include <string>
#include <vector>

#include "kova_test.h"

namespace {

typedef std::vector<std::string> Texts;

class StringListTest : public BoardTest {
 protected:
  static StringList_t* Make(const Texts& texts) {
    StringList_t* list = KOVA_StringListCreate((uint16_t)texts.size());
    for (size_t n = 0; list != nullptr && n < texts.size(); n++) {
      std::string copy = texts[n];
      KOVA_StringListSet(list, (uint16_t)n, &copy[0]);
    }
    return list;
  }
  static Texts Read(StringList_t* list, uint16_t cnt) {
    Texts t;
    for (uint16_t n = 0; list != nullptr && n < cnt; n++) t.push_back(list[n]);
    return t;
  }
  // Heap taken by a list of `cnt` entries on the board's allocator.
  static size_t Cost(uint16_t cnt) {
    const auto block = [](size_t size) { return ((size + 7) & ~(size_t)7) + 8; };
    return block(cnt * sizeof(StringList_t)) + cnt * block(KOVA_STRINGLIST_TXT);
  }
};

}  // namespace

TEST_F(StringListTest, CreateTakesOneToNinetyNineEmptyEntries) {
  EXPECT_EQ(KOVA_StringListCreate(0), nullptr);
  EXPECT_EQ(KOVA_StringListCreate(100), nullptr);
  EXPECT_EQ(sim_heap_used(), 0u);
  StringList_t* list = KOVA_StringListCreate(99);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Read(list, 99), Texts(99, ""));
  EXPECT_EQ(sim_heap_used(), Cost(99));
}

TEST_F(StringListTest, SetKeepsAtMostNineteenCharacters) {
  const struct {
    const char* txt;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"A", "A"},
      {"123456789012345678", "123456789012345678"},
      {"1234567890123456789", "1234567890123456789"},
      {"1234567890123456789012345", "1234567890123456789"},
  };
  StringList_t* list = KOVA_StringListCreate(1);
  for (const auto& c : cases) {
    std::string txt = c.txt;
    KOVA_StringListSet(list, 0, &txt[0]);
    EXPECT_STREQ(list[0], c.stored) << c.txt;
  }
  KOVA_StringListSet(list, 0, nullptr);  // ignored
  KOVA_StringListSet(nullptr, 0, "x");
  EXPECT_STREQ(list[0], "1234567890123456789");
}

TEST_F(StringListTest, SetNeverCutsAUTF8CharacterInHalf) {
  // The limit is 19 bytes; a character that would straddle it is left out.
  const struct {
    const char* txt;
    const char* stored;
  } cases[] = {
      {"12345678901234567\xC3\xA4", "12345678901234567\xC3\xA4"},             // 17 + 2 bytes: whole
      {"123456789012345678\xC3\xA4", "123456789012345678"},                   // 18 + 2: the pair is left out
      {"1234567890123456\xE2\x82\xAC", "1234567890123456\xE2\x82\xAC"},       // 16 + 3: whole
      {"12345678901234567\xE2\x82\xAC" "A", "12345678901234567"},             // 17 + 3 + 1
      {"123456789012345\xF0\x9F\x98\x80", "123456789012345\xF0\x9F\x98\x80"}, // 15 + 4: whole
      {"1234567890123456\xF0\x9F\x98\x80", "1234567890123456"},               // 16 + 4
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
       "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"},  // ten pairs: nine kept
      {"123456789012345678\xE9" "A", "123456789012345678\xE9"},               // a stray byte is a character of its own
      {"123456789012345678\xE2\x82", "123456789012345678\xE2"},
  };
  StringList_t* list = KOVA_StringListCreate(1);
  for (const auto& c : cases) {
    std::string txt = c.txt;
    KOVA_StringListSet(list, 0, &txt[0]);
    EXPECT_STREQ(list[0], c.stored) << c.txt;
  }
}

TEST_F(StringListTest, RebuildsKeepTheOrderAndRefuseWhatTheyCannotDo) {
  enum OP : uint8_t { ADD, DEL, INS };
  const struct {
    const char* what;
    Texts before;
    OP op;
    uint16_t pos;
    bool refused;
    Texts after;
  } cases[] = {
      {"add", {"A", "B"}, ADD, 0, false, {"A", "B", ""}},
      {"add to one", {"A"}, ADD, 0, false, {"A", ""}},
      {"add at 98", Texts(98, "x"), ADD, 0, false, [] { Texts t(98, "x"); t.push_back(""); return t; }()},
      {"add at 99", Texts(99, "x"), ADD, 0, true, Texts(99, "x")},
      {"delete middle", {"A", "B", "C"}, DEL, 1, false, {"A", "C"}},
      {"delete last", {"A", "B", "C"}, DEL, 2, false, {"A", "B"}},
      {"delete only", {"A"}, DEL, 0, false, {}},
      {"delete past end", {"A", "B"}, DEL, 2, true, {"A", "B"}},
      {"insert at 0", {"A", "B"}, INS, 0, false, {"", "A", "B"}},
      {"insert at 1", {"A", "B"}, INS, 1, false, {"A", "", "B"}},
      {"insert at end", {"A", "B"}, INS, 2, true, {"A", "B"}},
      {"insert into 99", Texts(99, "x"), INS, 0, true, Texts(99, "x")},
      {"insert into 98", Texts(98, "x"), INS, 97, false, [] { Texts t(98, "x"); t.insert(t.end() - 1, ""); return t; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim_board_reset();
    StringList_t* list = Make(c.before);
    const uint16_t cnt = (uint16_t)c.before.size();
    StringList_t* out = c.op == ADD ? KOVA_StringListAdd(list, cnt)
                        : c.op == DEL ? KOVA_StringListDelete(list, cnt, c.pos)
                                      : KOVA_StringListInsert(list, cnt, c.pos);
    if (c.refused) {
      // Refused before anything was touched: the old list is still whole.
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(Read(list, cnt), c.after);
      EXPECT_EQ(sim_heap_used(), Cost(cnt));
    } else {
      EXPECT_EQ(Read(out, (uint16_t)c.after.size()), c.after);
      EXPECT_EQ(out == nullptr, c.after.empty());
      EXPECT_EQ(sim_heap_used(), c.after.empty() ? 0 : Cost((uint16_t)c.after.size()));
    }
  }
  EXPECT_EQ(KOVA_StringListAdd(nullptr, 1), nullptr);
  EXPECT_EQ(KOVA_StringListDelete(nullptr, 1, 0), nullptr);
  EXPECT_EQ(KOVA_StringListInsert(nullptr, 1, 0), nullptr);
}

// Every allocation of a create, add, delete and insert is made to fail in
// turn: the heap then holds the old list when the call failed before
// releasing it, and nothing of the call at all otherwise.
TEST_F(StringListTest, AFailedAllocationLeavesNothingBehind) {
  enum OP : uint8_t { CREATE, ADD, DEL, INS };
  for (OP op : {CREATE, ADD, DEL, INS}) {
    for (uint32_t n = 1;; n++) {
      SCOPED_TRACE("op " + std::to_string(op) + " allocation " + std::to_string(n));
      sim_board_reset();
      StringList_t* list = op == CREATE ? nullptr : Make({"A", "B", "C"});
      const size_t before = sim_heap_used();
      const uint32_t start = sim_heap_allocations();
      sim_heap_fail_at(n);
      StringList_t* out = op == CREATE ? KOVA_StringListCreate(3)
                          : op == ADD  ? KOVA_StringListAdd(list, 3)
                          : op == DEL  ? KOVA_StringListDelete(list, 3, 1)
                                       : KOVA_StringListInsert(list, 3, 1);
      const uint32_t made = sim_heap_allocations() - start;
      if (out != nullptr) {
        EXPECT_LT(made, n);  // the failing allocation was never reached: done
        break;
      }
      // The temporary copy takes the first four allocations; failing one of
      // them leaves the old list as it was.
      const bool old_kept = op != CREATE && n <= 4;
      EXPECT_EQ(sim_heap_used(), old_kept ? before : 0u);
      if (old_kept) {
        EXPECT_EQ(Read(list, 3), Texts({"A", "B", "C"}));
      }
      ASSERT_LT(n, 20u);
    }
  }
}
