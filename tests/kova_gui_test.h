// Fixture of the GUI tests: the library started on a fresh simulated
// board, and helpers that use the device as a person would: put a finger
// down, lift it, let time pass while the main loop runs.
#ifndef KOVA_GUI_TEST_H
#define KOVA_GUI_TEST_H

#include "kova_core.h"
#include "kova_test.h"
#include "kova_window.h"

class GuiTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    KOVA_Init();
  }

  // Runs the main loop while `ms` milliseconds of virtual time pass.
  static void wait_ms(uint32_t ms) { sim_run_ms(ms, KOVA_Do); }

  // A finger down at (x, y), held until the touch driver has published it
  // and a touch poll has seen it. Publishing takes up to two samples 50 ms
  // apart (the first is dropped when it lies more than 30 pixels from the
  // previous one), each pressed sample busy-waits 33 ms in its interrupt,
  // and the ticks falling due meanwhile are served as one, so while the
  // finger is down the 50-tick poll comes about every 150 ms: about 280 ms
  // in the worst case.
  static const uint32_t HOLD_MS = 300;
  static void press(uint16_t x, uint16_t y) {
    sim_touch_press(x, y);
    wait_ms(HOLD_MS);
  }
  // The finger slides to (x, y) and stays there for a poll.
  static void move(uint16_t x, uint16_t y) {
    sim_touch_move(x, y);
    wait_ms(HOLD_MS);
  }
  // The finger lifts; long enough for the next sample and the next poll.
  static void release() {
    sim_touch_release();
    wait_ms(150);
  }
  static void tap(uint16_t x, uint16_t y) {
    press(x, y);
    release();
  }
};

#endif
