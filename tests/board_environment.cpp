// SPDX-License-Identifier: MIT
// Fits the simulated board as KOVA_TEST_BOARD, the board whose library the
// test program links, before any test runs: every reset then powers that
// board's display and touch controller.
#include <gtest/gtest.h>

#include "kova_sim.h"

namespace {

class BoardEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(sim_board_select(KOVA_TEST_BOARD)) << KOVA_TEST_BOARD; }
};

const ::testing::Environment* const ENVIRONMENT = ::testing::AddGlobalTestEnvironment(new BoardEnvironment);

}  // namespace
