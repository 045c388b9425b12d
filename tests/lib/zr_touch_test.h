// SPDX-License-Identifier: MIT
// Fixture of the touch driver's tests, shared by both wirings: the driver
// started on a fresh simulated board, polls of 50 ms, a finger held until
// it is published.
#ifndef ZR_TOUCH_TEST_H
#define ZR_TOUCH_TEST_H

#include "kova_test.h"
#include "sim_panel.h"
#include "zr_touch.h"

const uint32_t POLL_MS = 50;

class TouchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  }

  static void Poll(uint32_t polls = 1) { sim_advance_ms(polls * POLL_MS); }

  // Finger down at (x, y) long enough for any earlier base to be replaced.
  static void PressSettled(uint16_t x, uint16_t y) {
    sim_panel_press(x, y);
    Poll(2);
  }
};

#define EXPECT_POS(px, py)                    \
  do {                                        \
    EXPECT_EQ(Touch_Data.pos.xp, (px));       \
    EXPECT_EQ(Touch_Data.pos.yp, (py));       \
  } while (0)

#endif
