// SPDX-License-Identifier: MIT
// Fixture of the GUI tests: the library started on a fresh simulated
// board, and helpers that use the device as a person would: put a finger
// down, lift it, let time pass while the main loop runs.
#ifndef KOVA_GUI_TEST_H
#define KOVA_GUI_TEST_H

#include <string>
#include <vector>

#include "kova_core.h"
#include "kova_test.h"
#include "kova_window.h"
#include "sim_panel.h"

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
  // previous one), and the 50-tick poll comes every 53.6 ms (a pressed
  // sample busy-waits a quarter of a millisecond and loses no tick): about
  // 160 ms in the worst case, held here with room to spare.
  static const uint32_t HOLD_MS = 300;
  static void press(uint16_t x, uint16_t y) {
    sim_panel_press(x, y);
    wait_ms(HOLD_MS);
  }
  // The finger slides to (x, y) and stays there for a poll.
  static void move(uint16_t x, uint16_t y) {
    sim_panel_move(x, y);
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

  // Whether `txt` is shown in `font`, `fg` on `bg`, with its top-left
  // corner at (x, y): drawing it there again changes no pixel, and its
  // cells hold both colours. The screen is left as it was.
  static ::testing::AssertionResult ShowsText(uint16_t x, uint16_t y, const char* txt, ZR_Font* font, uint16_t fg,
                                              uint16_t bg) {
    const ScreenCopy before = CopyScreen();
    std::string copy = txt;
    KOVA_ScreenDrawString(x, y, &copy[0], font, fg, bg);
    int changed = 0, fg_cnt = 0, bg_cnt = 0;
    for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) {
      if (sim_lcd_frame()[i] == before[i]) continue;
      changed++;
      KOVA_ScreenDrawPixel((uint16_t)(i % SIM_LCD_W), (uint16_t)(i / SIM_LCD_W), before[i]);
    }
    for (int yy = y; yy < y + font->height; yy++) {
      for (int xx = x; xx < x + (int)(ZR_Font_CellCount(txt) * font->width); xx++) {
        fg_cnt += Pixel(xx, yy) == fg;
        bg_cnt += Pixel(xx, yy) == bg;
      }
    }
    if (changed == 0 && fg_cnt > 0 && bg_cnt > 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << txt << "\" at (" << x << "," << y << "): " << changed
                                         << " pixels differ, " << fg_cnt << " in the text colour, " << bg_cnt
                                         << " in the background";
  }
};

#endif
