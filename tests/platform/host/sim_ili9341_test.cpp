// SPDX-License-Identifier: MIT
// The ILI9341 model as its data sheet describes the controller, driven
// through the FSMC ports as the driver drives them: commands and their
// parameters, the column/page window with its wrap, the row/column
// exchange, writes beyond the memory, unknown commands, the
// identification reads, the waits and the bus timing.
#include <vector>

#include "ili9341_regs.h"
#include "kova_test.h"
#include "lcd_fsmc.h"

namespace {

class SimIli9341Test : public BoardTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_board_select("ili9341-fsmc"));
    BoardTest::SetUp();
    P_LCD_FsmcInitIO();
    P_LCD_FsmcInitBusSplit(&READ, &WRITE);
  }
  void TearDown() override {
    BoardTest::TearDown();
    sim_board_select("default");
  }

  // Timing that keeps the data sheet's minimums: writes of 12 HCLK
  // (71 ns, 8 low), reads of 30 (179 ns, 15 low).
  static constexpr FSMC_NORSRAMTimingInitTypeDef READ = {15, 1, 15, 0, 0, 0, FSMC_AccessMode_A};
  static constexpr FSMC_NORSRAMTimingInitTypeDef WRITE = {3, 1, 8, 0, 0, 0, FSMC_AccessMode_A};

  static void Cmd(uint8_t cmd, std::vector<uint8_t> params = {}) {
    BUS_LCD_WriteIndex(cmd);
    for (uint8_t p : params) BUS_LCD_WriteData(p);
  }
  static void Window(uint16_t sc, uint16_t ec, uint16_t sp, uint16_t ep) {
    Cmd(ILI9341_CASET, {(uint8_t)(sc >> 8), (uint8_t)sc, (uint8_t)(ec >> 8), (uint8_t)ec});
    Cmd(ILI9341_PASET, {(uint8_t)(sp >> 8), (uint8_t)sp, (uint8_t)(ep >> 8), (uint8_t)ep});
  }
  // Pixels 1, 2, 3 ... from a memory write.
  static void Stream(unsigned n) {
    Cmd(ILI9341_RAMWR);
    for (unsigned i = 1; i <= n; i++) BUS_LCD_WriteData((uint16_t)i);
  }
  static void WaitMs(uint32_t ms) { BOARD_BusyWait(ms * 14000); }
};

constexpr FSMC_NORSRAMTimingInitTypeDef SimIli9341Test::READ;
constexpr FSMC_NORSRAMTimingInitTypeDef SimIli9341Test::WRITE;

TEST_F(SimIli9341Test, TheBringUpCommandsSetWhatTheyName) {
  sim_ili9341_state_t s = sim_ili9341_state();
  EXPECT_TRUE(s.asleep);
  EXPECT_FALSE(s.display_on);
  Cmd(ILI9341_SWRESET);
  WaitMs(ILI9341_RESET_WAIT_MS);
  Cmd(ILI9341_SLPOUT);
  WaitMs(ILI9341_SLEEP_OUT_WAIT_MS);
  Cmd(ILI9341_COLMOD, {ILI9341_COLMOD_16BIT});
  Cmd(ILI9341_MADCTL, {ILI9341_MADCTL_BGR | ILI9341_MADCTL_MV});
  Window(1, 300, 2, 200);
  Cmd(ILI9341_DISPON);
  s = sim_ili9341_state();
  EXPECT_FALSE(s.asleep);
  EXPECT_TRUE(s.display_on);
  EXPECT_EQ(s.colmod, ILI9341_COLMOD_16BIT);
  EXPECT_EQ(s.madctl, ILI9341_MADCTL_BGR | ILI9341_MADCTL_MV);
  EXPECT_EQ(s.sc, 1);
  EXPECT_EQ(s.ec, 300);
  EXPECT_EQ(s.sp, 2);
  EXPECT_EQ(s.ep, 200);
  EXPECT_EQ(s.unknown_commands, 0u);
  EXPECT_EQ(s.wait_violations, 0u);
  EXPECT_EQ(s.timing_violations, 0u);
  // A software reset brings the defaults back and sleeps again.
  Cmd(ILI9341_SWRESET);
  s = sim_ili9341_state();
  EXPECT_TRUE(s.asleep);
  EXPECT_FALSE(s.display_on);
  EXPECT_EQ(s.madctl, 0);
  EXPECT_EQ(s.ec, ILI9341_COLUMNS - 1);
  EXPECT_EQ(s.ep, ILI9341_PAGES - 1);
}

// A memory write runs along the columns of the window, then to the next
// page, and from the last page back to the first; with the exchange the
// columns are the panel's y.
TEST_F(SimIli9341Test, AMemoryWriteFillsTheWindowAndWrapsWithinIt) {
  struct Case {
    uint8_t madctl;
    uint16_t sc, ec, sp, ep;
    std::vector<std::pair<uint16_t, uint16_t>> at;  // where pixels 1, 2, ... land (x, y)
  };
  const Case cases[] = {
      {0, 10, 12, 20, 21, {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}, {10, 20}}},
      {ILI9341_MADCTL_MV, 5, 6, 100, 101, {{100, 5}, {100, 6}, {101, 5}, {101, 6}, {100, 5}}},
      {ILI9341_MADCTL_MX, 0, 1, 7, 7, {{239, 7}, {238, 7}, {239, 7}}},
      {ILI9341_MADCTL_MY, 3, 3, 0, 1, {{3, 319}, {3, 318}, {3, 319}}},
  };
  for (const Case& c : cases) {
    sim_board_reset();
    P_LCD_FsmcInitIO();
    P_LCD_FsmcInitBusSplit(&READ, &WRITE);
    Cmd(ILI9341_MADCTL, {c.madctl});
    Window(c.sc, c.ec, c.sp, c.ep);
    Stream((unsigned)c.at.size());
    // The last pixel wrapped onto the first one's place.
    for (size_t i = 0; i + 1 < c.at.size(); i++) {
      const uint16_t expected = (i == 0) ? (uint16_t)c.at.size() : (uint16_t)(i + 1);
      EXPECT_EQ(sim_lcd_pixel(c.at[i].first, c.at[i].second), expected) << "madctl " << (int)c.madctl << " pixel " << i;
    }
    EXPECT_EQ(sim_lcd_counters().pixel_writes, c.at.size());
    EXPECT_EQ(sim_lcd_counters().offpanel, 0u);
  }
}

// Memory write continue goes on where the last write stopped.
TEST_F(SimIli9341Test, WriteContinueResumesAtTheCounter) {
  Window(0, 1, 0, 1);
  Stream(3);
  Cmd(ILI9341_RAMWRC);
  BUS_LCD_WriteData(9);
  EXPECT_EQ(sim_lcd_pixel(1, 1), 9);
  EXPECT_EQ(sim_lcd_pixel(0, 1), 3);
}

// A window past the memory's last column: the pixels there are dropped
// and counted, the counter still wraps at the window's end.
TEST_F(SimIli9341Test, PixelsBeyondTheMemoryAreDroppedAndTheCounterWraps) {
  Window(238, 241, 4, 5);
  Stream(5);
  EXPECT_EQ(sim_lcd_pixel(238, 4), 1);
  EXPECT_EQ(sim_lcd_pixel(239, 4), 2);
  EXPECT_EQ(sim_lcd_pixel(238, 5), 5);
  EXPECT_EQ(sim_lcd_counters().offpanel, 2u);
}

// An unknown command is counted and ignored, its data with it; a command
// whose parameters stop short changes nothing.
TEST_F(SimIli9341Test, UnknownCommandsAndShortParametersChangeNothing) {
  Window(0, 9, 0, 9);
  Cmd(0xEF, {0x03, 0x80, 0x02});
  Cmd(ILI9341_CASET, {0, 50});
  Cmd(ILI9341_NOP);
  const sim_ili9341_state_t s = sim_ili9341_state();
  EXPECT_EQ(s.unknown_commands, 1u);
  EXPECT_EQ(s.sc, 0);
  EXPECT_EQ(s.ec, 9);
  EXPECT_EQ(sim_lcd_counters().pixel_writes, 0u);
  // Data after a command that takes none is no pixel either.
  Cmd(ILI9341_DISPON, {0x12});
  EXPECT_EQ(sim_lcd_counters().pixel_writes, 0u);
}

TEST_F(SimIli9341Test, ReadId4AnswersTheControllersNumberAfterADummy) {
  Cmd(ILI9341_RDID4);
  const uint16_t id[] = {BUS_LCD_ReadData(), BUS_LCD_ReadData(), BUS_LCD_ReadData(), BUS_LCD_ReadData()};
  EXPECT_EQ(id[2] & 0xFF, ILI9341_ID4_HIGH);
  EXPECT_EQ(id[3] & 0xFF, ILI9341_ID4_LOW);
  EXPECT_EQ(sim_ili9341_state().timing_violations, 0u);
  sim_lcd_set_present(false);
  Cmd(ILI9341_RDID4);
  EXPECT_EQ(BUS_LCD_ReadData(), 0xFFFF);  // nothing answers: the bus floats
}

// A command sooner than 5 ms after a software reset or sleep out breaks
// the data sheet's wait; one after it does not.
TEST_F(SimIli9341Test, CommandsInsideTheWaitAfterResetOrSleepOutAreCounted) {
  Cmd(ILI9341_SWRESET);
  WaitMs(ILI9341_RESET_WAIT_MS - 1);
  Cmd(ILI9341_SLPOUT);
  EXPECT_EQ(sim_ili9341_state().wait_violations, 1u);
  WaitMs(ILI9341_RESET_WAIT_MS);
  Cmd(ILI9341_DISPON);
  EXPECT_EQ(sim_ili9341_state().wait_violations, 1u);
}

// The ST7783's one timing for reads and writes (17 HCLK a write, 16 a
// read with 7 low) writes fast enough but reads too fast for this controller.
TEST_F(SimIli9341Test, ReadsFasterThanTheDataSheetAllowsAreCounted) {
  const FSMC_NORSRAMTimingInitTypeDef one = {9, 1, 7, 0, 0, 0, FSMC_AccessMode_A};
  P_LCD_FsmcInitBus(&one);
  Window(0, 0, 0, 0);
  EXPECT_EQ(sim_ili9341_state().timing_violations, 0u);
  Cmd(ILI9341_RDID4);
  (void)BUS_LCD_ReadData();
  EXPECT_EQ(sim_ili9341_state().timing_violations, 1u);
  const FSMC_NORSRAMTimingInitTypeDef fast = {1, 1, 2, 0, 0, 0, FSMC_AccessMode_A};  // 4 HCLK, 24 ns
  P_LCD_FsmcInitBus(&fast);
  Cmd(ILI9341_NOP);
  EXPECT_EQ(sim_ili9341_state().timing_violations, 2u);
}

}  // namespace
