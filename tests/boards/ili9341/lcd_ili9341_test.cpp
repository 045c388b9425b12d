// SPDX-License-Identifier: MIT
// The ILI9341 driver against the board's ILI9341 model: its bring-up
// table, the identification that decides ZR_LCD_Init's result, and the
// logical display's placements, windows and orientation as the other
// board's driver gives them, on either bus the controller sits on.
#include "ili9341_regs.h"
#include "kova_test.h"
#include "lcd_ili9341.h"

namespace {

// The board is fitted as KOVA_TEST_BOARD (board_environment.cpp).
using LcdIli9341Test = BoardTest;

// The bus finishes what it was given: on SPI the last frames are still on
// the wires when a call returns.
void Settle(void) { sim_advance_ms(1); }

// Every step of the table reaches the controller in order, within its
// waits and bus timing, and leaves it awake, on, 16 bits a pixel, in
// portrait with the whole screen as its window.
TEST_F(LcdIli9341Test, TheBringUpTableLeavesTheControllerOnInPortrait) {
  sim_lcd_trace(true);
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  const sim_ili9341_state_t s = sim_ili9341_state();
  EXPECT_FALSE(s.asleep);
  EXPECT_TRUE(s.display_on);
  EXPECT_EQ(s.colmod, ILI9341_COLMOD_16BIT);
  EXPECT_EQ(s.madctl, P_LCD9341_Madctl(PORTRAIT));
  EXPECT_EQ(s.sc, 0);
  EXPECT_EQ(s.ec, 239);
  EXPECT_EQ(s.sp, 0);
  EXPECT_EQ(s.ep, 319);
  EXPECT_EQ(s.unknown_commands, 0u);
  EXPECT_EQ(s.wait_violations, 0u);
  EXPECT_EQ(s.timing_violations, 0u);
  EXPECT_TRUE(sim_lcd_backlight_on());
  // The commands on the bus are the table's, in its order, after the
  // identification read.
  std::vector<uint16_t> commands;
  for (size_t i = 0; i < sim_lcd_trace_size(); i++) {
    if (sim_lcd_trace_data()[i].kind == SIM_BUS_INDEX_WRITE) commands.push_back((uint16_t)sim_lcd_trace_data()[i].value);
  }
  ASSERT_EQ(commands.size(), 1u + LCD_ILI9341_STEPS);
  EXPECT_EQ(commands[0], ILI9341_RDID4);
  for (uint8_t i = 0; i < LCD_ILI9341_STEPS; i++) EXPECT_EQ(commands[1 + i], LCD_ILI9341_SEQUENCE[i].cmd);
  sim_lcd_trace(false);
}

TEST_F(LcdIli9341Test, NoControllerMeansErrorAndNoCommandAfterTheIdentification) {
  sim_lcd_set_present(false);
  EXPECT_EQ(ZR_LCD_Init(), ERROR);
  EXPECT_EQ(sim_lcd_counters().index_writes, 1u);  // the identification read's command
  EXPECT_EQ(LCD_WINDOW.pixel, LCD_PIXEL);
}

// Three pixels from a placement near the window's end: portrait runs
// along x and wraps to the placed column of the next row; landscape runs
// along y and wraps to the placed row of the next column.
TEST_F(LcdIli9341Test, APlacedStreamRunsAlongTheOrientation) {
  struct Case {
    LCD_MODE_t mode;
    uint16_t x, y;
    uint16_t at[3][2];
  };
  const Case cases[] = {
      {PORTRAIT, 238, 5, {{238, 5}, {239, 5}, {238, 6}}},
      {LANDSCAPE, 238, 318, {{238, 318}, {238, 319}, {239, 318}}},
  };
  for (const Case& c : cases) {
    sim_board_reset();
    ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
    ZR_LCD_SetMode(c.mode);
    EXPECT_EQ(LCD_DISPLAY_MODE, c.mode);
    ZR_LCD_SetCursor2Draw(c.x, c.y);
    for (uint16_t i = 0; i < 3; i++) ZR_LCD_WritePixel((uint16_t)(0x100 + i));
    Settle();
    for (uint16_t i = 0; i < 3; i++) EXPECT_EQ(sim_lcd_pixel(c.at[i][0], c.at[i][1]), 0x100 + i) << "mode " << c.mode;
  }
}

TEST_F(LcdIli9341Test, AWindowFillColoursExactlyItsBlock) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  ZR_LCD_FillScreen(0xFFFF);
  ZR_LCD_SetWindow(10, 20, 19, 29);
  EXPECT_EQ(LCD_WINDOW.pixel, 100u);
  ZR_LCD_FillScreen(0x1234);
  Settle();
  uint32_t coloured = 0;
  for (uint16_t y = 0; y < LCD_MAXY; y++) {
    for (uint16_t x = 0; x < LCD_MAXX; x++) {
      const bool inside = x >= 10 && x <= 19 && y >= 20 && y <= 29;
      if (sim_lcd_pixel(x, y) == 0x1234) coloured++;
      if (inside) {
        EXPECT_EQ(sim_lcd_pixel(x, y), 0x1234);
      }
    }
  }
  EXPECT_EQ(coloured, 100u);
}

// An area and a turned advance: the area fills column by column and the
// orientation's advance comes back.
TEST_F(LcdIli9341Test, AnAreaFillsAlongTheAdvanceAsked) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  ZR_LCD_SetAdvance(true);
  ZR_LCD_SetArea(50, 60, 51, 62);
  for (uint16_t i = 0; i < 6; i++) ZR_LCD_WritePixel((uint16_t)(1 + i));
  ZR_LCD_EndArea();
  ZR_LCD_SetAdvance(false);
  Settle();
  const uint16_t at[6][2] = {{50, 60}, {50, 61}, {50, 62}, {51, 60}, {51, 61}, {51, 62}};
  for (uint16_t i = 0; i < 6; i++) EXPECT_EQ(sim_lcd_pixel(at[i][0], at[i][1]), 1 + i);
  EXPECT_EQ(sim_ili9341_state().madctl, P_LCD9341_Madctl(PORTRAIT));
}

}  // namespace
