// SPDX-License-Identifier: MIT
// LCD driver against the simulated ST7783: bring-up, register traffic,
// pixel streaming with its wrap rules, window fill, orientation.
#include <vector>

#include "kova_test.h"
#include "lcd_st7783.h"

namespace {

// One controller register write or one wait, decoded from the bus trace.
struct RegOp {
  int reg;  // -1 for a wait
  int value;
  // EXPECT_EQ on two vectors of RegOp compares element by element through this operator, so order
  // and length count as well as the values.
  bool operator==(const RegOp& o) const { return reg == o.reg && value == o.value; }
};

// Rebuilds the register traffic from raw bus events. The bus sends a register number and its data
// as separate writes, so the last index written is remembered and joined to the data that follows.
// Index 0x0020 and then data 5 give {0x20, 5}. Reads leave no entry in the result.
std::vector<RegOp> DecodeTrace() {
  std::vector<RegOp> ops;
  int index = -1;
  const sim_bus_event_t* ev = sim_lcd_trace_data();
  for (size_t i = 0; i < sim_lcd_trace_size(); i++) {
    // The index stays in force until the next index write, so several data writes after it become
    // several entries for the same register.
    if (ev[i].kind == SIM_BUS_INDEX_WRITE) index = (int)ev[i].value;
    if (ev[i].kind == SIM_BUS_DATA_WRITE) ops.push_back({index, (int)ev[i].value});
    if (ev[i].kind == SIM_BUS_WAIT) ops.push_back({-1, (int)ev[i].value});
  }
  return ops;
}

// Stands between the register writes below, so a wait that is missing, moved or of another length
// fails the comparison just as a wrong register would.
const RegOp W = {-1, 5000};

// The complete bring-up in order, with `entry` as the one value that varies, written to register
// 0x03. Registers 0x10 to 0x13 appear twice: a first round without waits, then their final values
// with a wait before each. 0x50 to 0x53 open the full screen, since 0x00EF is 239 and 0x013F is
// 319.
std::vector<RegOp> ExpectedSequence(int entry) {
  return {{0xFF, 0x0001}, {0xF3, 0x0008}, {0x01, 0x0100}, {0x02, 0x0700}, {0x03, entry},  {0x08, 0x0207},
          {0x09, 0x0000}, {0x0A, 0x0000}, {0x10, 0x0000}, {0x11, 0x0005}, {0x12, 0x0000}, {0x13, 0x0000},
          W,              {0x10, 0x12B0}, W,              {0x11, 0x0007}, W,              {0x12, 0x008B},
          W,              {0x13, 0x1700}, W,              {0x29, 0x0022}, {0x30, 0x0000}, {0x31, 0x0707},
          {0x32, 0x0505}, {0x35, 0x0107}, {0x36, 0x0008}, {0x37, 0x0000}, {0x38, 0x0202}, {0x39, 0x0106},
          {0x3C, 0x0202}, {0x3D, 0x0408}, W,              {0x50, 0x0000}, {0x51, 0x00EF}, {0x52, 0x0000},
          {0x53, 0x013F}, {0x60, 0xA700}, {0x61, 0x0001}, {0x90, 0x0033}, {0x2B, 0x000B}, {0x07, 0x0133},
          W};
}

// For tests that need a working controller. Tests of the bring-up itself use BoardTest and call
// ZR_LCD_Init on their own, after preparing the state it has to change.
class LcdTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a display
    // that did not start.
    ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  }
};

}  // namespace

TEST_F(BoardTest, LcdInitIdentifiesControllerAndTurnsBacklightOn) {
  // Cleared beforehand so that the window checked below must have been filled in by the init call.
  LCD_WINDOW = LCD_WINDOW_t{};
  // The backlight is active low, so a high PB0 means it starts dark and the init has to pull the
  // pin down.
  SIM_GPIOB.ODR = GPIO_Pin_0;
  EXPECT_EQ(ZR_LCD_Init(), SUCCESS);
  EXPECT_TRUE(sim_lcd_backlight_on());
  EXPECT_EQ(sim_lcd_reg(0x03), 0x1030);
  EXPECT_EQ(LCD_DISPLAY_MODE, PORTRAIT);
  EXPECT_EQ(LCD_WINDOW.xstart, 0);
  EXPECT_EQ(LCD_WINDOW.ystart, 0);
  EXPECT_EQ(LCD_WINDOW.xend, 239);
  EXPECT_EQ(LCD_WINDOW.yend, 319);
  // Both ends of the window are inclusive: (239 - 0 + 1) * (319 - 0 + 1) = 240 * 320 = 76800.
  EXPECT_EQ(LCD_WINDOW.pixel, 76800u);
}

TEST_F(BoardTest, LcdInitWithoutControllerFailsAndWritesNoRegister) {
  sim_lcd_set_present(false);
  // Set to the value a successful init would replace with PORTRAIT, so that a failed one can be
  // seen to leave it alone.
  LCD_DISPLAY_MODE = LANDSCAPE;
  LCD_WINDOW = LCD_WINDOW_t{};
  SIM_GPIOB.ODR = GPIO_Pin_0;  // backlight pin latched high (off)
  sim_lcd_trace(true);
  EXPECT_EQ(ZR_LCD_Init(), ERROR);
  // Only the identification read: index 0x0000, one read, nothing else.
  ASSERT_EQ(sim_lcd_counters().index_writes, 1u);
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);
  EXPECT_EQ(sim_lcd_counters().data_reads, 1u);
  EXPECT_FALSE(sim_lcd_backlight_on());
  EXPECT_EQ(LCD_DISPLAY_MODE, LANDSCAPE);
  // Unlike the mode, the window record is filled with the full screen even when no controller
  // answers.
  EXPECT_EQ(LCD_WINDOW.xend, 239);
  EXPECT_EQ(LCD_WINDOW.yend, 319);
  EXPECT_EQ(LCD_WINDOW.pixel, 76800u);
}

TEST_F(BoardTest, LcdInitConfiguresBusPinsAndTiming) {
  ZR_LCD_Init();
  EXPECT_EQ(SIM_RCC.AHB1ENR & 0x1A, 0x1Au);  // ports B, D, E
  EXPECT_EQ(SIM_RCC.AHB3ENR & 1, 1u);        // FSMC
  struct {
    GPIO_TypeDef* port;
    // One bit for each pin of the port that belongs to the bus: 0xC7B3 selects pins 0, 1, 4, 5, 7
    // to 10, 14 and 15; 0xFF88 selects pins 3 and 7 to 15.
    uint16_t mask;
  } bus[] = {{&SIM_GPIOD, 0xC7B3}, {&SIM_GPIOE, 0xFF88}};
  for (const auto& b : bus) {
    for (int pin = 0; pin < 16; pin++) {
      const uint32_t mode = (b.port->MODER >> (2 * pin)) & 3;
      // Alternate functions take four bits a pin, eight pins to a register: pin 10 is found in
      // AFR[1] at bit 8. The mode, speed and pull fields take two bits a pin, all in one register.
      const uint32_t af = (b.port->AFR[pin >> 3] >> (4 * (pin & 7))) & 0xF;
      if (b.mask & (1u << pin)) {
        // Mode 2 is alternate function and number 12 is the FSMC; speed 3 is the fastest setting
        // and pull 0 means no resistor.
        EXPECT_EQ(mode, 2u) << "pin " << pin;
        EXPECT_EQ(af, 12u) << "pin " << pin;
        EXPECT_EQ((b.port->OSPEEDR >> (2 * pin)) & 3, 3u) << "pin " << pin;
        EXPECT_EQ((b.port->PUPDR >> (2 * pin)) & 3, 0u) << "pin " << pin;
      } else {
        EXPECT_EQ(mode, 0u) << "pin " << pin << " must stay untouched";
      }
    }
  }
  // Backlight PB0: output, push-pull, 50 MHz, pull-up.
  EXPECT_EQ(SIM_GPIOB.MODER & 3, 1u);
  EXPECT_EQ(SIM_GPIOB.OSPEEDR & 3, 2u);
  EXPECT_EQ(SIM_GPIOB.PUPDR & 3, 1u);
  EXPECT_EQ(SIM_GPIOB.OTYPER & 1, 0u);
  // Bank 1 region 1: SRAM, 16 bits, writes enabled, mapped.
  const uint32_t bcr = SIM_FSMC_Bank1.BTCR[0];
  EXPECT_EQ(bcr & 0x1, 1u);
  EXPECT_EQ(bcr & 0xC, 0u);
  EXPECT_EQ(bcr & 0x30, 0x10u);
  EXPECT_EQ(bcr & 0x1000, 0x1000u);
  // Extended mode, burst access and address/data multiplexing stay off. Without extended mode the
  // one timing register checked below serves reads and writes alike.
  EXPECT_EQ(bcr & (0x4000 | 0x100 | 0x2), 0u);
  const uint32_t btr = SIM_FSMC_Bank1.BTCR[1];
  // The fields in turn: address setup, address hold, data phase, bus turnaround and access mode.
  EXPECT_EQ(btr & 0xF, 9u);
  EXPECT_EQ((btr >> 4) & 0xF, 1u);
  EXPECT_EQ((btr >> 8) & 0xFF, 7u);
  EXPECT_EQ((btr >> 16) & 0xF, 0u);
  EXPECT_EQ((btr >> 28) & 0x3, 0u);
}

TEST_F(LcdTest, RegisterAccessIsExactBusTraffic) {
  sim_lcd_trace(true);
  P_LCD7783_WriteReg(0x20, 5);
  EXPECT_EQ(P_LCD7783_ReadReg(0x00), 0x7783);
  // Two events for the write and two for the read. A dummy read or a repeated index would change
  // the count.
  ASSERT_EQ(sim_lcd_trace_size(), 4u);
  const sim_bus_event_t* ev = sim_lcd_trace_data();
  EXPECT_EQ(ev[0].kind, SIM_BUS_INDEX_WRITE);
  EXPECT_EQ(ev[0].value, 0x0020u);
  EXPECT_EQ(ev[1].kind, SIM_BUS_DATA_WRITE);
  EXPECT_EQ(ev[1].value, 0x0005u);
  EXPECT_EQ(ev[2].kind, SIM_BUS_INDEX_WRITE);
  EXPECT_EQ(ev[2].value, 0x0000u);
  EXPECT_EQ(ev[3].kind, SIM_BUS_DATA_READ);
}

TEST_F(LcdTest, InitChipWritesTheSequenceWithItsWaits) {
  // The portrait and landscape entry modes, which differ in bit 3 alone. The comparison needs the
  // trace to start empty on each pass.
  for (int entry : {0x1030, 0x1038}) {
    sim_lcd_trace(true);
    P_LCD7783_InitChip((uint16_t)entry);
    EXPECT_EQ(DecodeTrace(), ExpectedSequence(entry)) << "entry mode " << entry;
  }
}

// The address counter steps through the window in the direction of the mode, x first in portrait
// and y first in landscape, and returns to the first corner after the last. In the small portrait
// window, four writes from (11, 21) reach (12, 21), the last pixel, and go on at (10, 20) and (11,
// 20).
TEST_F(LcdTest, PixelStreamWrapsAtTheWindowEdges) {
  struct Case {
    const char* name;
    LCD_MODE_t mode;
    int x0, y0, x1, y1;  // window
    int cx, cy, n;       // cursor and number of writes
    std::vector<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {"portrait full screen", PORTRAIT, 0, 0, 239, 319, 238, 5, 3, {{238, 5}, {239, 5}, {0, 6}}},
      {"landscape full screen", LANDSCAPE, 0, 0, 239, 319, 238, 318, 3, {{238, 318}, {238, 319}, {239, 0}}},
      {"portrait last pixel wraps to first", PORTRAIT, 0, 0, 239, 319, 239, 319, 2, {{239, 319}, {0, 0}}},
      {"portrait small window", PORTRAIT, 10, 20, 12, 21, 11, 21, 4, {{11, 21}, {12, 21}, {10, 20}, {11, 20}}},
      {"landscape small window", LANDSCAPE, 10, 20, 12, 21, 11, 21, 4, {{11, 21}, {12, 20}, {12, 21}, {10, 20}}},
  };
  for (const Case& c : cases) {
    // The fixture prepares the board just once, while the count of untouched pixels at the end of
    // each case needs a black screen.
    sim_board_reset();
    ZR_LCD_Init();
    // The mode has to come before the window, because setting it puts the controller's window
    // registers back to the full screen.
    ZR_LCD_SetMode(c.mode);
    ZR_LCD_SetWindow((uint16_t)c.x0, (uint16_t)c.y0, (uint16_t)c.x1, (uint16_t)c.y1);
    ZR_LCD_SetCursor2Draw((uint16_t)c.cx, (uint16_t)c.cy);
    // Each write has its own colour, so the checks prove the order of the pixels and not just
    // which ones were hit.
    for (int i = 0; i < c.n; i++) BUS_LCD_WriteData((uint16_t)(0x100 + i));
    for (int i = 0; i < c.n; i++) {
      EXPECT_EQ(Pixel(c.expected[i].first, c.expected[i].second), 0x100 + i) << c.name << ", write " << i;
    }
    // Everything outside the expected pixels is still black, so no write strayed. This works
    // because the colours written are never 0.
    EXPECT_EQ(CountOf(0), 76800 - c.n) << c.name;
  }
}

TEST_F(LcdTest, FillScreenFillsExactlyTheWindow) {
  ZR_LCD_FillScreen(0xFFFF);
  EXPECT_EQ(CountOf(0xFFFF), 76800);
  // Inclusive corners: columns 10 to 19 and rows 20 to 29, 10 * 10 = 100 pixels.
  ZR_LCD_SetWindow(10, 20, 19, 29);
  EXPECT_EQ(LCD_WINDOW.pixel, 100u);
  ZR_LCD_FillScreen(0x1234);
  EXPECT_PIXELS(PixelsOf(0x1234), Rect(10, 20, 10, 10));
}

TEST_F(LcdTest, AreaStreamsIntoItsRectangleAndGivesTheWindowBack) {
  // Six writes fill the 3 x 2 area at (10, 20) in the counter's order.
  const struct {
    LCD_MODE_t mode;
    std::vector<std::pair<int, int>> order;
  } cases[] = {
      {PORTRAIT, {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}}},
      {LANDSCAPE, {{10, 20}, {10, 21}, {11, 20}, {11, 21}, {12, 20}, {12, 21}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    sim_board_reset();
    ZR_LCD_Init();
    ZR_LCD_SetMode(c.mode);
    ZR_LCD_SetWindow(1, 2, 200, 300);  // an application's window comes back
    // The area borrows the controller's window registers; ZR_LCD_EndArea must follow the last
    // pixel to load the application's window into them again.
    ZR_LCD_SetArea(10, 20, 12, 21);
    for (int i = 0; i < 6; i++) BUS_LCD_WriteData((uint16_t)(0x100 + i));
    ZR_LCD_EndArea();
    for (int i = 0; i < 6; i++) EXPECT_EQ(Pixel(c.order[i].first, c.order[i].second), 0x100 + i) << "write " << i;
    EXPECT_EQ(CountOf(0), 76800 - 6);
    EXPECT_EQ(sim_lcd_reg(0x50), 1);
    EXPECT_EQ(sim_lcd_reg(0x51), 200);
    EXPECT_EQ(sim_lcd_reg(0x52), 2);
    EXPECT_EQ(sim_lcd_reg(0x53), 300);
    EXPECT_EQ(LCD_WINDOW.xend, 200);
    // Columns 1 to 200 and rows 2 to 300: 200 * 299 pixels, unaffected by the area.
    EXPECT_EQ(LCD_WINDOW.pixel, 200u * 299u);
  }
}

TEST_F(LcdTest, SetAdvanceSwitchesOnlyTheEntryMode) {
  ZR_LCD_SetAdvance(true);
  // Bit 3 of the entry mode turns the advance from x to y, the same bit that separates landscape
  // from portrait.
  EXPECT_EQ(sim_lcd_reg(0x03), 0x1038);
  EXPECT_EQ(LCD_DISPLAY_MODE, PORTRAIT);
  EXPECT_FALSE(ZR_LCD_AlongY());  // the orientation's own advance is unchanged
  ZR_LCD_SetCursor2Draw(5, 318);
  for (int i = 0; i < 3; i++) BUS_LCD_WriteData((uint16_t)(0x100 + i));
  EXPECT_EQ(Pixel(5, 318), 0x100);
  EXPECT_EQ(Pixel(5, 319), 0x101);
  EXPECT_EQ(Pixel(6, 0), 0x102);  // past the last row: the next column
  ZR_LCD_SetAdvance(false);
  EXPECT_EQ(sim_lcd_reg(0x03), 0x1030);
  ZR_LCD_SetMode(LANDSCAPE);
  EXPECT_TRUE(ZR_LCD_AlongY());
}

TEST_F(LcdTest, PixelsAndRunsAreOneDataWriteEachAtTheStream) {
  ZR_LCD_SetCursor2Draw(238, 5);
  // Tracing starts after the cursor is placed, so the register writes of the placement are not in
  // the count.
  sim_lcd_trace(true);
  ZR_LCD_WritePixel(0x0101);
  ZR_LCD_WriteRun(2, 0x0202);
  // An empty run must put nothing on the bus: the total of three is one pixel, two from the run
  // before and none from this.
  ZR_LCD_WriteRun(0, 0x0303);
  const sim_bus_event_t* t = sim_lcd_trace_data();
  ASSERT_EQ(sim_lcd_trace_size(), 3u);
  for (int i = 0; i < 3; i++) EXPECT_EQ(t[i].kind, SIM_BUS_DATA_WRITE) << i;
  EXPECT_EQ(Pixel(238, 5), 0x0101);
  EXPECT_EQ(Pixel(239, 5), 0x0202);
  EXPECT_EQ(Pixel(0, 6), 0x0202);  // the run wraps with the stream
  EXPECT_EQ(CountOf(0x0303), 0);
}

// A block of text lines anchored at (x, y): where its lines start, where a
// point along it lies, and the area that takes it whole, in each
// orientation; a block that does not lie wholly on the panel gets no area.
TEST_F(LcdTest, TextBlocksLieAlongTheOrientation) {
  const struct {
    LCD_MODE_t mode;
    uint16_t x, y;
    // `len` counts pixels along a line and `lines` the lines side by side. In landscape a line
    // runs down the screen and line k starts at column x + lines - k. For x = 10 and three lines
    // that is 13, 12 and 11, so column 10 itself stays free.
    uint32_t len;
    uint16_t lines;
    LCD_POINT_t line0, line2, along5;  // starts of lines 0 and 2, the point 5 on from (x, y)
    LCD_LINES_t order;
    int x0, y0, x1, y1;  // the area (when placed)
  } cases[] = {
      {PORTRAIT, 10, 20, 6, 3, {10, 20}, {10, 22}, {15, 20}, LCD_LINES_TOP_FIRST, 10, 20, 15, 22},
      {LANDSCAPE, 10, 20, 6, 3, {13, 20}, {11, 20}, {10, 25}, LCD_LINES_LAST_FIRST, 11, 20, 13, 25},
      // The last column or row included, one past it refused.
      {PORTRAIT, 234, 317, 6, 3, {234, 317}, {234, 319}, {239, 317}, LCD_LINES_TOP_FIRST, 234, 317, 239, 319},
      {PORTRAIT, 235, 20, 6, 3, {235, 20}, {235, 22}, {240, 20}, LCD_LINES_NONE, 0, 0, 0, 0},
      {PORTRAIT, 10, 318, 6, 3, {10, 318}, {10, 320}, {15, 318}, LCD_LINES_NONE, 0, 0, 0, 0},
      {LANDSCAPE, 236, 314, 6, 3, {239, 314}, {237, 314}, {236, 319}, LCD_LINES_LAST_FIRST, 237, 314, 239, 319},
      {LANDSCAPE, 237, 20, 6, 3, {240, 20}, {238, 20}, {237, 25}, LCD_LINES_NONE, 0, 0, 0, 0},
      {LANDSCAPE, 10, 315, 6, 3, {13, 315}, {11, 315}, {10, 320}, LCD_LINES_NONE, 0, 0, 0, 0},
      {PORTRAIT, 10, 20, 0, 3, {10, 20}, {10, 22}, {15, 20}, LCD_LINES_NONE, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    sim_board_reset();
    ZR_LCD_Init();
    ZR_LCD_SetMode(c.mode);
    // Starts and points are plain arithmetic without a check against the panel: the refused cases
    // expect results such as column 240 or row 320.
    const LCD_POINT_t l0 = ZR_LCD_LineStart(c.x, c.y, 0, c.lines), l2 = ZR_LCD_LineStart(c.x, c.y, 2, c.lines);
    const LCD_POINT_t a5 = ZR_LCD_Along(c.x, c.y, 5);
    EXPECT_EQ(l0.x, c.line0.x);
    EXPECT_EQ(l0.y, c.line0.y);
    EXPECT_EQ(l2.x, c.line2.x);
    EXPECT_EQ(l2.y, c.line2.y);
    EXPECT_EQ(a5.x, c.along5.x);
    EXPECT_EQ(a5.y, c.along5.y);
    sim_lcd_reset_counters();
    // The returned order tells the caller how to feed the stream. In landscape the counter begins
    // at the lowest column, which holds the last line, hence LCD_LINES_LAST_FIRST.
    const LCD_LINES_t order = ZR_LCD_SetLinesArea(c.x, c.y, c.len, c.lines);
    EXPECT_EQ(order, c.order);
    if (order == LCD_LINES_NONE) {
      EXPECT_EQ(sim_lcd_counters().index_writes, 0u);  // nothing placed
      continue;
    }
    // A run of exactly len * lines pixels, here 6 * 3 = 18, fills the area once without wrapping.
    ZR_LCD_WriteRun(c.len * c.lines, 0x1234);
    ZR_LCD_EndArea();
    EXPECT_PIXELS(PixelsOf(0x1234), Rect(c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1));
    EXPECT_EQ(sim_lcd_reg(0x51), 239);  // the window given back
    EXPECT_EQ(sim_lcd_reg(0x53), 319);
  }
}

TEST_F(LcdTest, SetModeKeepsWindowAndPicture) {
  ZR_LCD_SetWindow(1, 2, 3, 4);
  ZR_LCD_FillScreen(0x00F0);
  ZR_LCD_SetMode((LCD_MODE_t)7);  // any value but PORTRAIT is landscape
  EXPECT_EQ(LCD_DISPLAY_MODE, LANDSCAPE);
  EXPECT_EQ(sim_lcd_reg(0x03), 0x1038);
  // The driver's record keeps the application's window of 3 * 3 pixels, although the controller's
  // registers checked below no longer hold it.
  EXPECT_EQ(LCD_WINDOW.xstart, 1);
  EXPECT_EQ(LCD_WINDOW.yend, 4);
  EXPECT_EQ(LCD_WINDOW.pixel, 9u);
  EXPECT_EQ(CountOf(0x00F0), 9);
  // The controller's own window is the whole screen again.
  EXPECT_EQ(sim_lcd_reg(0x51), 239);
  EXPECT_EQ(sim_lcd_reg(0x53), 319);
}

TEST_F(LcdTest, OffPanelCursorWritesNothing) {
  sim_lcd_reset_counters();
  ZR_LCD_SetCursor2Draw(300, 400);
  for (int i = 0; i < 1000; i++) BUS_LCD_WriteData(0xFFFF);
  ZR_LCD_SetCursor2Draw(0xFFFF, 5);  // one column left of the panel
  BUS_LCD_WriteData(0xFFFF);
  EXPECT_EQ(CountOf(0), 76800);
  // Every one of these pixels is reported; placing the cursor is not.
  EXPECT_EQ(sim_lcd_counters().offpanel, 1001u);
}

TEST_F(LcdTest, OnlyPixelsOffThePanelAreCountedAsOffPanel) {
  sim_lcd_reset_counters();
  ZR_LCD_SetCursor2Draw(65535, 65535);  // a placement alone writes no pixel
  // Opening the window and filling it must not be charged for the off-panel cursor left by the
  // line before.
  ZR_LCD_SetWindow(0, 0, 239, 319);
  ZR_LCD_FillScreen(0x1234);
  ZR_LCD_SetCursor2Draw(239, 319);  // the last pixel, then the stream wraps to (0, 0)
  BUS_LCD_WriteData(0x4321);
  BUS_LCD_WriteData(0x4321);
  EXPECT_EQ(sim_lcd_counters().offpanel, 0u);
  ZR_LCD_SetCursor2Draw(240, 0);
  BUS_LCD_WriteData(0x4321);
  ZR_LCD_SetCursor2Draw(0, 320);
  BUS_LCD_WriteData(0x4321);
  EXPECT_EQ(sim_lcd_counters().offpanel, 2u);
  // The two pixels at (239, 319) and (0, 0); the two written at column 240 and row 320 changed
  // nothing on the screen.
  EXPECT_EQ(CountOf(0x4321), 2);
}

TEST_F(LcdTest, BacklightSwitchesOnPB0ActiveLow) {
  ZR_LCD_Backlight_Off();
  EXPECT_FALSE(sim_lcd_backlight_on());
  // Reads the pin itself as well, so the polarity is tested and not just the simulator's view of
  // it.
  EXPECT_TRUE(SIM_GPIOB.ODR & 1);
  ZR_LCD_Backlight_On();
  EXPECT_TRUE(sim_lcd_backlight_on());
}
