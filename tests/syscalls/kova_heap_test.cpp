// SPDX-License-Identifier: MIT
// The firmware's first-fit allocator, on a buffer standing for the RAM
// between the top of the stack and the end of RAM, grown through the
// bounded heap end as the chip's malloc grows through _sbrk.
#include "kova_heap.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "kova_sbrk.h"

namespace {

const size_t H = P_HEAP_HEADER;
const size_t A = P_HEAP_ALIGN;
const size_t RAM_BYTES = 64 * 16;

// The heap's RAM, its end and its limit, for the grow function: a plain
// function without context, as _sbrk is.
alignas(16) uint8_t ram[RAM_BYTES];
uint8_t* ram_end;
size_t ram_limit;

void* Grow(int incr) { return P_Sbrk(incr, &ram_end, ram, ram + ram_limit); }

// The block that holds len bytes: the header and the bytes, rounded up.
size_t BlockOf(size_t len) { return (len + H + A - 1) / A * A; }
// A length whose block is `blocks` smallest blocks.
size_t LenOf(size_t blocks) { return blocks * A - H; }

// A free block as offset into ram and size.
typedef std::vector<std::pair<size_t, size_t>> FREE_LIST_t;

class HeapTest : public ::testing::Test {
 protected:
  P_HEAP_t heap = {};

  void SetUp() override {
    memset(ram, 0, sizeof(ram));
    ram_end = nullptr;
    ram_limit = RAM_BYTES;
  }

  void* Alloc(size_t len) { return P_HeapAlloc(&heap, len, Grow); }
  void Free(void* p) { P_HeapFree(&heap, p); }
  size_t Used() const { return ram_end == nullptr ? 0 : (size_t)(ram_end - ram); }
  static size_t Off(const void* p) { return (size_t)((const uint8_t*)p - ram); }
  // The offset of the caller's bytes of the n-th block of `blocks`, laid
  // out in a row from the first (which leaves the header's width free).
  static size_t RowOffset(const std::vector<size_t>& blocks, size_t n) {
    size_t off = H;
    for (size_t i = 0; i < n; i++) off += blocks[i] * A;
    return off + H;
  }

  FREE_LIST_t FreeList() const {
    FREE_LIST_t list;
    for (const P_HEAP_BLOCK_t* b = heap.free_list; b != nullptr && list.size() <= RAM_BYTES / A; b = b->next)
      list.push_back({Off(b), b->size});
    return list;
  }

  // The live blocks and the free ones tile the heap from its first block
  // to its end, without gap or overlap; each is aligned, a whole number of
  // smallest blocks, and no two free blocks are neighbours (they would
  // have been merged).
  void ExpectTiled(const std::vector<void*>& live) const {
    std::map<size_t, std::pair<size_t, bool>> blocks;  // offset -> size, free
    for (void* p : live) {
      if (p == nullptr) continue;
      EXPECT_EQ((uintptr_t)p % A, 0u) << "at " << Off(p);
      const P_HEAP_BLOCK_t* b = (const P_HEAP_BLOCK_t*)((const uint8_t*)p - H);
      blocks[Off(b)] = {b->size, false};
    }
    for (const auto& f : FreeList()) blocks[f.first] = {f.second, true};
    size_t at = H;
    bool prev_free = false;
    for (const auto& b : blocks) {
      EXPECT_EQ(b.first, at) << "a gap or an overlap at " << at;
      EXPECT_TRUE(b.second.first >= A && b.second.first % A == 0) << "size " << b.second.first << " at " << b.first;
      EXPECT_FALSE(prev_free && b.second.second) << "free neighbours at " << b.first;
      prev_free = b.second.second;
      at = b.first + b.second.first;
    }
    if (!blocks.empty()) {
      EXPECT_EQ(at, Used());
    }
  }

  // Blocks of the given sizes (in smallest blocks) in a row; checks where
  // they land.
  std::vector<void*> Row(const std::vector<size_t>& blocks) {
    std::vector<void*> p;
    for (size_t i = 0; i < blocks.size(); i++) {
      p.push_back(Alloc(LenOf(blocks[i])));
      EXPECT_EQ(Off(p.back()), RowOffset(blocks, i)) << "block " << i;
    }
    return p;
  }
};

TEST_F(HeapTest, BlocksAreAlignedAndFollowEachOther) {
  const size_t lens[] = {0, 1, H - 1, H, H + 1, A - 1, A, A + 1, 3 * A - H, 3 * A - H + 1, 100};
  std::vector<void*> live;
  size_t at = 2 * H;  // the first block leaves the header's width free
  for (size_t len : lens) {
    void* p = Alloc(len);
    ASSERT_NE(p, nullptr) << "len " << len;
    EXPECT_EQ(Off(p), at) << "len " << len;
    memset(p, 0xA5, len);  // all len bytes: the tiling below reads the next block's header
    live.push_back(p);
    at += BlockOf(len);
  }
  EXPECT_EQ(Used(), at - H);
  ExpectTiled(live);
}

TEST_F(HeapTest, AFreedBlockIsReusedFirstFitAndSplit) {
  // Blocks in a row (sizes in smallest blocks), which of them are freed,
  // a request, the block that serves it (or -1: new memory at the end),
  // and the free list after: block, smallest blocks into it, size.
  struct FREE_t {
    int block;
    size_t into, size;
  };
  const struct {
    const char* name;
    std::vector<size_t> blocks;
    std::vector<int> freed;
    size_t request;
    int served_by;
    std::vector<FREE_t> free_after;
  } cases[] = {
      {"the lowest that fits, its end stays free", {4, 1, 4, 1}, {2, 0}, 2, 0, {{0, 2, 2}, {2, 0, 4}}},
      {"a too small one is passed over", {1, 1, 4, 1}, {0, 2}, 2, 2, {{0, 0, 1}, {2, 2, 2}}},
      {"an exact fit is taken whole", {3, 1, 4, 1}, {2, 0}, 3, 0, {{2, 0, 4}}},
      {"one block left over is split off", {3, 1}, {0}, 2, 0, {{0, 2, 1}}},
      {"none fits: new memory", {2, 1, 2, 1}, {0, 2}, 3, -1, {{0, 0, 2}, {2, 0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    heap = {};
    std::vector<void*> live = Row(c.blocks);
    for (int i : c.freed) {
      Free(live[i]);
      live[i] = nullptr;
    }
    const size_t end = Used();
    void* p = Alloc(LenOf(c.request));
    EXPECT_EQ(Off(p), c.served_by < 0 ? end + H : RowOffset(c.blocks, c.served_by));
    FREE_LIST_t expected;
    for (const auto& f : c.free_after) expected.push_back({RowOffset(c.blocks, f.block) - H + f.into * A, f.size * A});
    EXPECT_EQ(FreeList(), expected);
    live.push_back(p);
    ExpectTiled(live);
  }
}

TEST_F(HeapTest, AFreedBlockMergesWithFreeNeighbours) {
  // Six blocks of two smallest blocks (the sixth stays, so nothing merges
  // with the end), freed in an order; the free list after, as first block
  // and size in blocks of the row.
  const struct {
    const char* name;
    std::vector<int> order;
    std::vector<std::pair<int, size_t>> free_after;
  } cases[] = {
      {"with the next", {2, 1}, {{1, 2}}},
      {"with the previous", {1, 2}, {{1, 2}}},
      {"with both", {1, 3, 2}, {{1, 3}}},
      {"with the next, at the head of the list", {1, 0}, {{0, 2}}},
      {"with the previous, at the head of the list", {0, 1}, {{0, 2}}},
      {"with both, the first of the heap", {0, 2, 1}, {{0, 3}}},
      {"with both, after another free block", {0, 2, 4, 3}, {{0, 1}, {2, 3}}},
      {"not with a block one away", {1, 3}, {{1, 1}, {3, 1}}},
      {"all but the last", {3, 0, 2, 4, 1}, {{0, 5}}},
  };
  const std::vector<size_t> row = {2, 2, 2, 2, 2, 2};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    heap = {};
    std::vector<void*> live = Row(row);
    for (int i : c.order) {
      Free(live[i]);
      live[i] = nullptr;
    }
    FREE_LIST_t expected;
    for (const auto& f : c.free_after) expected.push_back({RowOffset(row, f.first) - H, f.second * 2 * A});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FreeList(), expected);
    ExpectTiled(live);
    // The merged block serves a request of its whole size, in place.
    const auto& first = expected.front();
    EXPECT_EQ(Off(Alloc(first.second - H)), first.first + H);
  }
}

TEST_F(HeapTest, ExhaustionLeavesTheHeapAsItWas) {
  ram_limit = 16 * A;
  const std::vector<size_t> row = {2, 2, 2, 2, 2, 2, 2};  // 14 blocks and the header's width
  std::vector<void*> live = Row(row);
  Free(live[0]);
  live[0] = nullptr;
  const FREE_LIST_t list = FreeList();
  const size_t used = Used();
  for (size_t blocks : {size_t{3}, size_t{4}, size_t{16}}) {
    EXPECT_EQ(Alloc(LenOf(blocks)), nullptr) << blocks << " blocks";
    EXPECT_EQ(FreeList(), list) << blocks << " blocks";
    EXPECT_EQ(Used(), used) << blocks << " blocks";
  }
  // Freeing the neighbour makes room for four.
  Free(live[1]);
  live[1] = nullptr;
  void* p = Alloc(LenOf(4));
  EXPECT_EQ(Off(p), RowOffset(row, 0));
  EXPECT_TRUE(FreeList().empty());
  live.push_back(p);
  ExpectTiled(live);
  // And the one block left at the end of RAM is still given.
  EXPECT_EQ(Off(Alloc(LenOf(1))), used + H);
  EXPECT_EQ(Alloc(0), nullptr);
}

TEST_F(HeapTest, ZeroHugeAndNullRequests) {
  void* a = Alloc(0);
  void* b = Alloc(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Off(b) - Off(a), A);  // each a block of its own
  const FREE_LIST_t list = FreeList();
  const size_t used = Used();
  // Lengths that would wrap the rounding or the grow function's int, and
  // one in range that the heap cannot hold.
  const size_t huge[] = {SIZE_MAX,          SIZE_MAX - H + 1, SIZE_MAX - A,       P_HEAP_MAX_LEN + 1,
                         (size_t)INT_MAX,   (size_t)INT_MAX + 1, (size_t)UINT32_MAX, P_HEAP_MAX_LEN};
  for (size_t len : huge) {
    EXPECT_EQ(Alloc(len), nullptr) << "len " << len;
    EXPECT_EQ(FreeList(), list) << "len " << len;
    EXPECT_EQ(Used(), used) << "len " << len;
  }
  Free(nullptr);
  EXPECT_EQ(FreeList(), list);
  Free(a);
  Free(b);
  EXPECT_EQ(FreeList(), (FREE_LIST_t{{Off(a) - H, 2 * A}}));
}

// calloc: zeroed bytes, even in a reused block that held others; a count
// times a size that overflows is refused with the heap unchanged.
TEST_F(HeapTest, CallocZeroesAndRefusesAnOverflowingProduct) {
  uint8_t* a = (uint8_t*)Alloc(LenOf(4));
  memset(a, 0xA5, LenOf(4));
  Free(a);
  uint8_t* z = (uint8_t*)P_HeapCalloc(&heap, 3, 5, Grow);
  ASSERT_EQ(z, a);  // the freed block, reused
  for (size_t k = 0; k < 15; k++) EXPECT_EQ(z[k], 0) << "byte " << k;
  const FREE_LIST_t list = FreeList();
  const size_t used = Used();
  const size_t bad[][2] = {{SIZE_MAX, 2}, {2, SIZE_MAX}, {(size_t)1 << 31, (size_t)1 << 31}, {P_HEAP_MAX_LEN, 2}};
  for (const auto& c : bad) {
    EXPECT_EQ(P_HeapCalloc(&heap, c[0], c[1], Grow), nullptr) << c[0] << " x " << c[1];
    EXPECT_EQ(FreeList(), list);
    EXPECT_EQ(Used(), used);
  }
  EXPECT_NE(P_HeapCalloc(&heap, 0, SIZE_MAX, Grow), nullptr);  // no bytes at all
}

// realloc: in place while the block has room, else moved with its bytes;
// a null pointer allocates; a move that cannot be had leaves the old block.
TEST_F(HeapTest, ReallocKeepsTheBytesInPlaceOrMoved) {
  uint8_t* a = (uint8_t*)P_HeapRealloc(&heap, nullptr, 5, Grow);
  ASSERT_NE(a, nullptr);
  for (uint8_t k = 0; k < 5; k++) a[k] = (uint8_t)(k + 1);
  struct {
    size_t len;
    bool in_place;
  } const steps[] = {{LenOf(1), true}, {1, true}, {LenOf(1) + 1, false}, {LenOf(6), false}};
  std::vector<void*> live = {Alloc(1)};  // fences: a moved block cannot grow at the end
  for (const auto& st : steps) {
    uint8_t* b = (uint8_t*)P_HeapRealloc(&heap, a, st.len, Grow);
    ASSERT_NE(b, nullptr) << "len " << st.len;
    EXPECT_EQ(b == a, st.in_place) << "len " << st.len;
    for (uint8_t k = 0; k < 5; k++) EXPECT_EQ(b[k], k + 1) << "len " << st.len << " byte " << (int)k;
    a = b;
    live.push_back(Alloc(1));
  }
  live.push_back(a);
  ExpectTiled(live);
  const FREE_LIST_t list = FreeList();
  const size_t used = Used();
  EXPECT_EQ(P_HeapRealloc(&heap, a, RAM_BYTES, Grow), nullptr);
  EXPECT_EQ(FreeList(), list);
  EXPECT_EQ(Used(), used);
  for (uint8_t k = 0; k < 5; k++) EXPECT_EQ(a[k], k + 1);
}

// A model of the heap: free blocks as a map of offset to size, the end,
// and the size of each live block. It predicts every result.
struct MODEL_t {
  std::map<size_t, size_t> free;
  std::map<size_t, size_t> live;  // offset of the block -> size
  size_t end = 0;

  size_t Alloc(size_t len) {  // the caller's offset, or 0 for null
    if (len > P_HEAP_MAX_LEN) return 0;
    const size_t need = BlockOf(len);
    for (auto it = free.begin(); it != free.end(); ++it) {
      if (it->second < need) continue;
      const size_t at = it->first, size = it->second;
      free.erase(it);
      if (size > need) free[at + need] = size - need;
      live[at] = need;
      return at + H;
    }
    const size_t start = end == 0 ? H : end;
    if (start + need > ram_limit) {
      if (end == 0 && H <= ram_limit) end = H;  // the header's width is taken on the first growth
      return 0;
    }
    end = start + need;
    live[start] = need;
    return start + H;
  }

  void Free(size_t at) {
    size_t size = live[at];
    live.erase(at);
    auto next = free.find(at + size);
    if (next != free.end()) {
      size += next->second;
      free.erase(next);
    }
    auto prev = free.lower_bound(at);
    if (prev != free.begin() && std::prev(prev)->first + std::prev(prev)->second == at) {
      std::prev(prev)->second += size;
    } else {
      free[at] = size;
    }
  }
};

TEST_F(HeapTest, ARandomSequenceFollowsTheModel) {
  std::mt19937 rng(20270101);
  MODEL_t model;
  struct LIVE_t {
    uint8_t* p;
    size_t len;
    uint8_t fill;
  };
  std::vector<LIVE_t> live;
  size_t failed = 0;
  for (int step = 0; step < 4000; step++) {
    SCOPED_TRACE(step);
    if (live.empty() || rng() % 100 < 55) {
      const uint32_t kind = rng() % 100;
      const size_t len = kind < 2 ? P_HEAP_MAX_LEN + rng() % 8 : kind < 10 ? rng() % 200 : rng() % (3 * A);
      const size_t expected = model.Alloc(len);
      uint8_t* p = (uint8_t*)Alloc(len);
      ASSERT_EQ(p == nullptr ? 0 : Off(p), expected) << "len " << len;
      if (p != nullptr) {
        const uint8_t fill = (uint8_t)(step * 7 + 1);
        memset(p, fill, len);
        live.push_back({p, len, fill});
      } else if (len <= P_HEAP_MAX_LEN) {
        failed++;
      }
    } else {
      const size_t i = rng() % live.size();
      model.Free(Off(live[i].p) - H);
      Free(live[i].p);
      live.erase(live.begin() + (long)i);
    }
    FREE_LIST_t expected(model.free.begin(), model.free.end());
    ASSERT_EQ(FreeList(), expected);
    ASSERT_EQ(Used(), model.end);
    for (const LIVE_t& l : live) {
      for (size_t k = 0; k < l.len; k++) ASSERT_EQ(l.p[k], l.fill) << "byte " << k << " of the block at " << Off(l.p);
    }
  }
  std::vector<void*> ptrs;
  for (const LIVE_t& l : live) ptrs.push_back(l.p);
  ExpectTiled(ptrs);
  EXPECT_GT(failed, 20u);  // the sequence ran into the end of RAM, with more than the huge requests
}

}  // namespace
