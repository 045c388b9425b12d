// SPDX-License-Identifier: MIT
// The bounded heap end behind _sbrk, on a buffer standing for the RAM
// between the top of the stack and the end of RAM.
#include "kova_sbrk.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <limits.h>

namespace {

const int HEAP_BYTES = 64;

class SbrkTest : public ::testing::Test {
 protected:
  uint8_t ram[HEAP_BYTES + 16] = {};
  uint8_t* const start = ram + 8;  // room on both sides: a stray move would still point into ram
  uint8_t* const limit = start + HEAP_BYTES;
  uint8_t* end = nullptr;  // the static heap end of _sbrk, not yet set

  void* Sbrk(int incr) { return P_Sbrk(incr, &end, start, limit); }

  // A refused move: (void*)-1, errno ENOMEM, the end where it was (at the
  // start on the first call).
  void ExpectRefused(int incr) {
    uint8_t* const before = end != nullptr ? end : start;
    errno = 0;
    EXPECT_EQ(Sbrk(incr), (void*)-1) << "incr " << incr;
    EXPECT_EQ(errno, ENOMEM) << "incr " << incr;
    EXPECT_EQ(end, before) << "incr " << incr;
  }
};

}  // namespace

TEST_F(SbrkTest, FirstCallWithZeroReturnsTheStart) {
  EXPECT_EQ(Sbrk(0), start);
  EXPECT_EQ(end, start);
  EXPECT_EQ(Sbrk(0), start);
}

TEST_F(SbrkTest, EachMoveReturnsTheOldEnd) {
  // incr, offset of the returned old end, offset of the new end
  const struct {
    int incr;
    int returned;
    int new_end;
  } steps[] = {
      {16, 0, 16}, {8, 16, 24}, {0, 24, 24}, {-4, 24, 20}, {-20, 20, 0}, {40, 0, 40},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Sbrk(s.incr), start + s.returned) << "incr " << s.incr;
    EXPECT_EQ(end, start + s.new_end) << "incr " << s.incr;
  }
}

TEST_F(SbrkTest, ARequestThatExactlyFitsIsGranted) {
  EXPECT_EQ(Sbrk(HEAP_BYTES - 16), start);
  EXPECT_EQ(Sbrk(16), start + HEAP_BYTES - 16);
  EXPECT_EQ(end, limit);
  EXPECT_EQ(Sbrk(0), limit);  // a full heap still answers its end
  ExpectRefused(1);
}

TEST_F(SbrkTest, GrowthPastTheEndOfRamIsRefused) {
  ExpectRefused(HEAP_BYTES + 1);  // on the first call: nothing granted
  EXPECT_EQ(end, start);
  EXPECT_EQ(Sbrk(40), start);
  for (int incr : {HEAP_BYTES - 40 + 1, HEAP_BYTES, INT_MAX}) ExpectRefused(incr);
  EXPECT_EQ(Sbrk(HEAP_BYTES - 40), start + 40);  // what is left is still given
}

TEST_F(SbrkTest, ShrinkingBelowTheStartIsRefused) {
  ExpectRefused(-1);  // on the first call the end is the start
  EXPECT_EQ(Sbrk(10), start);
  for (int incr : {-11, -HEAP_BYTES, INT_MIN}) ExpectRefused(incr);
  EXPECT_EQ(Sbrk(-10), start + 10);
  EXPECT_EQ(end, start);
}
