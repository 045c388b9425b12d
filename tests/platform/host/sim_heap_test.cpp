// SPDX-License-Identifier: MIT
// The simulated board's heap: its budget, the allocation made to fail on
// purpose, and the count of refused allocations.
#include "kova_test.h"

class SimHeapTest : public BoardTest {};

TEST_F(SimHeapTest, EveryRefusedAllocationIsCounted) {
  EXPECT_EQ(sim_heap_failures(), 0u);
  sim_set_heap_limit(64);
  void* a = BOARD_Malloc(40);  // costs 48 of the 64 bytes
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(BOARD_Malloc(16), nullptr);  // would cost 24
  EXPECT_EQ(sim_heap_failures(), 1u);
  void* b = BOARD_Malloc(8);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(sim_heap_used(), 64u);

  sim_set_heap_limit(SIM_HEAP_DEFAULT);
  sim_heap_fail_at(2);
  void* c = BOARD_Malloc(8);
  EXPECT_NE(c, nullptr);
  EXPECT_EQ(BOARD_Malloc(8), nullptr);  // the second one from the call
  EXPECT_NE(BOARD_Malloc(8), nullptr);  // it fails once
  EXPECT_EQ(sim_heap_failures(), 2u);
  EXPECT_EQ(sim_heap_allocations(), 6u);

  sim_board_reset();
  EXPECT_EQ(sim_heap_failures(), 0u);
  EXPECT_EQ(sim_heap_used(), 0u);
}
