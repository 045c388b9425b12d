// SPDX-License-Identifier: MIT
// A run of identical data writes taken at once by the display model leaves
// what the same number of single writes leaves: memory, counters, address
// counter, bus trace, clock, and the points where the frame hook ran.
#include <string.h>

#include <vector>

#include "kova_test.h"
#include "lcd_st7783.h"
#include "st7783_regs.h"

namespace {

// The window bounds x0..x1 and y0..y1 are inclusive. The cursor may start outside them and n may
// exceed the window's area: the 10 by 4 window holds 40 pixels, so its 100 writes go round it two
// and a half times.
struct RunCase {
  const char* name;
  uint16_t entry;  // entry mode: the counter's direction
  uint16_t x0, x1, y0, y1;
  uint16_t x, y;  // cursor
  uint32_t n;
};

const RunCase RUN_CASES[] = {
    {"whole screen and past its end", ST7783_ENTRY_PORTRAIT, 0, 239, 0, 319, 0, 0, 240 * 320 + 300},
    {"small window wrapping", ST7783_ENTRY_PORTRAIT, 10, 19, 5, 8, 12, 6, 100},
    {"along y", ST7783_ENTRY_LANDSCAPE, 30, 60, 100, 140, 35, 120, 2000},
    {"window reaching off the panel", ST7783_ENTRY_PORTRAIT, 230, 250, 316, 330, 235, 318, 400},
    {"along y off the panel", ST7783_ENTRY_LANDSCAPE, 238, 245, 300, 339, 238, 310, 500},
    {"cursor past the window's end", ST7783_ENTRY_PORTRAIT, 0, 239, 0, 319, 300, 2, 70000},
};

// Where the frame hook ran: the pixels written and the clock then.
std::vector<std::pair<uint32_t, uint64_t>> g_hook_log;

// The pixel count starts from zero at the counter reset in RunWrites, so entries of two runs
// compare directly.
void LogHook(void) { g_hook_log.push_back({sim_lcd_counters().pixel_writes, sim_hclk()}); }

struct RunResult {
  std::vector<uint16_t> frame;
  sim_lcd_counters_t counters;
  uint16_t x, y;
  std::vector<sim_bus_event_t> trace;
  uint64_t hclk;
  std::vector<std::pair<uint32_t, uint64_t>> hooks;
};

void Reg(uint16_t reg, uint16_t value) {
  BUS_LCD_WriteIndex(reg);
  BUS_LCD_WriteData(value);
}

// Plays one case from a fresh board, so nothing of the previous run carries over; bulk picks the
// single run call over the loop of single writes.
RunResult RunWrites(const RunCase& c, bool bulk) {
  sim_board_reset();
  // ASSERT_EQ needs a function returning void, so a failed init is reported here but does not stop
  // the run.
  EXPECT_EQ(ZR_LCD_Init(), SUCCESS);
  Reg(ST7783_REG_ENTRY_MODE, c.entry);
  Reg(ST7783_REG_WIN_X0, c.x0);
  Reg(ST7783_REG_WIN_X1, c.x1);
  Reg(ST7783_REG_WIN_Y0, c.y0);
  Reg(ST7783_REG_WIN_Y1, c.y1);
  Reg(ST7783_REG_GRAM_X, c.x);
  Reg(ST7783_REG_GRAM_Y, c.y);
  // Selected before the counters are cleared, so that they hold the pixel writes alone and
  // data_writes can be checked against n.
  BUS_LCD_WriteIndex(ST7783_REG_GRAM);
  sim_lcd_reset_counters();
  sim_lcd_trace(true);
  g_hook_log.clear();
  sim_set_frame_hook(LogHook, 100);  // often, so that runs are cut into short quiet stretches
  const uint16_t color = 0xA5C3;
  if (bulk) {
    BUS_LCD_WriteDataRun(color, c.n);
  } else {
    for (uint32_t i = 0; i < c.n; i++) BUS_LCD_WriteData(color);
  }
  sim_set_frame_hook(nullptr, 0);
  RunResult r;
  // Copied out, because the next RunWrites resets the board.
  r.frame.assign(sim_lcd_frame(), sim_lcd_frame() + SIM_LCD_W * SIM_LCD_H);
  r.counters = sim_lcd_counters();
  r.x = sim_lcd_cursor_x();
  r.y = sim_lcd_cursor_y();
  r.trace.assign(sim_lcd_trace_data(), sim_lcd_trace_data() + sim_lcd_trace_size());
  r.hclk = sim_hclk();
  r.hooks = g_hook_log;
  sim_lcd_trace(false);
  return r;
}

class SimLcdRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(SimLcdRunTest, ARunLeavesWhatSingleWritesLeave) {
  const RunCase& c = GetParam();
  // The two calls share the board and g_hook_log; declarators are evaluated in order, so the first
  // finishes before the second starts.
  const RunResult one = RunWrites(c, false), run = RunWrites(c, true);
  EXPECT_TRUE(one.frame == run.frame);
  // Comparing the bytes takes in counters that this test does not name.
  EXPECT_EQ(memcmp(&one.counters, &run.counters, sizeof one.counters), 0);
  EXPECT_EQ(one.counters.data_writes, c.n);
  EXPECT_EQ(one.x, run.x);
  EXPECT_EQ(one.y, run.y);
  // Fatal, as the loop below indexes both traces by the first one's size.
  ASSERT_EQ(one.trace.size(), run.trace.size());
  for (size_t i = 0; i < one.trace.size(); i++) {
    ASSERT_TRUE(one.trace[i].kind == run.trace[i].kind && one.trace[i].value == run.trace[i].value) << i;
  }
  EXPECT_EQ(one.hclk, run.hclk);
  // Two empty logs would also be equal, so the hook must have run at least twice.
  EXPECT_GT(one.hooks.size(), 1u);
  EXPECT_TRUE(one.hooks == run.hooks);
}

// GoogleTest wants unique names of letters, digits and underscores: "cursor past the window's end"
// becomes cursor_past_the_window_s_end. Other punctuation in a new case name needs handling here
// too.
INSTANTIATE_TEST_SUITE_P(Cases, SimLcdRunTest, ::testing::ValuesIn(RUN_CASES),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ' || ch == '\'') ch = '_';
                           }
                           return name;
                         });

}  // namespace
