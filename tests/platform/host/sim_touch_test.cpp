// SPDX-License-Identifier: MIT
// The ADS7843 model and its resistive panel, driven on the pins by the
// test acting as the microcontroller (no touch driver runs): the control
// byte's channel and mode, the result shifted out after falling edges, the
// serial interface's minimum times, and the panel's mounting over the
// display.
#include <math.h>

#include "ads7843.h"
#include "board_touch.h"
#include "kova_test.h"
#include "sim_panel.h"

namespace {

// ---- The test as the microcontroller --------------------------------------------

void SetPin(GPIO_TypeDef* port, uint16_t pin, bool high) {
  if (high) {
    GPIO_WriteBitSetReg(port, pin);
  } else {
    GPIO_WriteBitResetReg(port, pin);
  }
}
void Cs(bool high) { SetPin(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, high); }
void Clk(bool high) { SetPin(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, high); }
void DataOut(bool high) { SetPin(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, high); }
int DataIn() { return GPIO_ReadInputDataBit(BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN); }
int Pen() { return GPIO_ReadInputDataBit(BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN); }

// Lengths, in timer-clock cycles (two HCLK cycles, 11.9 ns, each), of the
// steps of a frame driven on the pins by the test.
struct FrameTiming {
  uint32_t select_setup;  // chip select low to the first data bit
  uint32_t data_setup;    // data bit to the rising edge
  uint32_t high, low;     // clock phases
};

// 200 ns is 33.6 HCLK cycles, 100 ns 16.8: the least whole timer-clock
// cycles that keep them are 17 and 9.
const FrameTiming SLOWEST_ALLOWED = {9, 9, 17, 17};

void Wait(uint32_t cycles) { sim_advance_cycles(cycles); }

// Drives one 24-clock frame and returns the 12 bits read right after the
// rising edges 9 to 20, the first as bit 11.
uint16_t DriveFrame(uint32_t frame, const FrameTiming& t = SLOWEST_ALLOWED) {
  uint16_t result = 0;
  Cs(false);
  Wait(t.select_setup);
  for (int n = 0; n < 24; n++) {
    DataOut(((frame >> (23 - n)) & 1) != 0);
    Wait(t.data_setup);
    Clk(true);
    if (n >= 9 && n <= 20) result = (uint16_t)((result << 1) | DataIn());
    Wait(t.high);
    Clk(false);
    Wait(t.low);
  }
  Cs(true);
  Wait(t.low);
  return result;
}

// The two readings a finger gives now, converted as the board converts them.
void Convert(uint16_t* x, uint16_t* y) {
  *x = DriveFrame((uint32_t)ADS7843_CONTROL(ADS7843_CHANNEL_X) << 16);
  *y = DriveFrame((uint32_t)ADS7843_CONTROL(ADS7843_CHANNEL_Y) << 16);
}

// The board's pins as the touch driver sets them up: chip select, clock
// and data in outputs, data out and pen inputs with pull-ups; chip select
// high, clock and data low.
class SimTouchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOA | RCC_AHB1Periph_GPIOB, ENABLE);
    const struct {
      GPIO_TypeDef* port;
      uint16_t pin;
      GPIOMode_TypeDef mode;
      GPIOPuPd_TypeDef pull;
    } pins[] = {
        {BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
        {BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
        {BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
        {BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},
        {BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},
    };
    for (const auto& p : pins) {
      GPIO_InitTypeDef init;
      init.GPIO_Pin = p.pin;
      init.GPIO_Mode = p.mode;
      init.GPIO_Speed = GPIO_Speed_50MHz;
      init.GPIO_OType = GPIO_OType_PP;
      init.GPIO_PuPd = p.pull;
      GPIO_Init(p.port, &init);
    }
    Cs(true);
    Clk(false);
    DataOut(false);
  }
};

}  // namespace

// ---- Serial protocol ---------------------------------------------------------------

TEST_F(SimTouchTest, FrameReadsTheChannelSelectedByItsControlByte) {
  struct Case {
    uint32_t frame;
    uint16_t expected;
    uint32_t conversions;
  } cases[] = {
      {0xD00000, 0xA5C, 1},       // X
      {0x900000, 0x3C7, 1},       // Y
      {0xA00000, 0, 1},           // auxiliary input 010
      {0xE00000, 0, 1},           // auxiliary input 110
      {0xB00000, 0, 1},           // reserved code 011
      {0xD80000, 0xA50, 1},       // X in 8-bit mode: eight bits, then zeros
      {0x680000, 0xA5C >> 1, 1},  // a leading zero delays the start bit by one clock
      {0x000000, 0, 0},           // no start bit: no conversion
  };
  sim_touch_press_raw(0xA5C, 0x3C7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame 0x" << std::hex << c.frame);
    const uint32_t before = sim_touch_conversions();
    EXPECT_EQ(DriveFrame(c.frame), c.expected);
    EXPECT_EQ(sim_touch_conversions() - before, c.conversions);
  }
}

TEST_F(SimTouchTest, UntouchedPanelReadsXLowAndYFullScaleAndAMissingOneNothing) {
  uint16_t x = 1, y = 0;
  Convert(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 4095);
  EXPECT_EQ(Pen(), 1);
  // Removed: the pulled-up data line reads every bit high, the pen line
  // stays high even under a finger.
  sim_touch_set_present(false);
  sim_touch_press_raw(100, 200);
  const uint32_t before = sim_touch_conversions();
  Convert(&x, &y);
  EXPECT_EQ(x, 4095);
  EXPECT_EQ(y, 4095);
  EXPECT_EQ(Pen(), 1);
  EXPECT_EQ(sim_touch_conversions(), before);
}

TEST_F(SimTouchTest, ControllerShiftsResultOutAfterFallingEdges) {
  const uint16_t raw = 0xA5C;
  sim_touch_press_raw(raw, 0);
  EXPECT_EQ(Pen(), 0);
  EXPECT_EQ(DataIn(), 1);  // released while deselected: the pull-up wins
  Cs(false);
  EXPECT_EQ(DataIn(), 0);
  const uint32_t frame = 0xD00000;
  for (int n = 0; n < 24; n++) {
    SCOPED_TRACE(::testing::Message() << "clock " << n);
    DataOut(((frame >> (23 - n)) & 1) != 0);
    Clk(true);
    const int after_rise = (n >= 9 && n <= 20) ? (raw >> (20 - n)) & 1 : 0;
    EXPECT_EQ(DataIn(), after_rise);
    Clk(false);
    const int after_fall = (n >= 8 && n <= 19) ? (raw >> (19 - n)) & 1 : 0;
    EXPECT_EQ(DataIn(), after_fall);
  }
  Cs(true);
  EXPECT_EQ(DataIn(), 1);
  sim_touch_release();
  EXPECT_EQ(Pen(), 1);
}

// ---- Serial timing -----------------------------------------------------------------

TEST_F(SimTouchTest, ControllerCountsEveryStepShorterThanItsMinimumTime) {
  struct Case {
    const char* name;
    FrameTiming timing;
    uint32_t violations;
  } cases[] = {
      {"every step just long enough", SLOWEST_ALLOWED, 0},
      // Chip select falls both step lengths before the first rising edge.
      {"chip select 202 ns before the first edge", {8, 9, 17, 17}, 0},
      // The first edge comes too early on both counts and counts once.
      {"chip select and data 95 ns before the edge", {0, 8, 17, 17}, 4},
      // Control byte 0xD0: the data line changes before clocks 0, 2, 3, 4.
      {"data set-up 95 ns", {9, 8, 17, 17}, 4},
      {"data set-up 0", {9, 0, 17, 17}, 4},
      {"clock high 190 ns", {9, 9, 16, 17}, 24},
      // The low phase before a rising edge includes the data set-up.
      {"clock low 190 ns with the data set-up", {9, 9, 17, 7}, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_touch_press_raw(0xA5C, 0x123);
    const uint32_t before = sim_touch_timing_violations();
    const uint32_t conversions = sim_touch_conversions();
    EXPECT_EQ(DriveFrame(0xD00000, c.timing), 0xA5C);  // the model converts regardless
    EXPECT_EQ(sim_touch_timing_violations() - before, c.violations);
    EXPECT_EQ(sim_touch_conversions() - conversions, 1u);
  }
}

// ---- Panel mounting -----------------------------------------------------------------

namespace {

// Undoes a panel's documented transform on a reading: the fitted panel's
// reading (before rounding) at the same point.
void Unskew(const sim_panel_t& p, uint16_t rx, uint16_t ry, double* fx, double* fy) {
  const double t = p.skew_deg * 3.14159265358979323846 / 180.0;
  const double sx = (rx - p.offset_x - 2048.0) / p.scale_x;
  const double sy = (ry - p.offset_y - 2048.0) / p.scale_y;
  *fx = 2048.0 + sx * cos(t) + sy * sin(t);
  *fy = 2048.0 - sx * sin(t) + sy * cos(t);
}

}  // namespace

// A skewed panel's reading, turned back, unscaled and unshifted, is the
// one at which the board panel's fit gives the centre of the pixel under
// the finger (up to the rounding of the reading); the controller converts
// exactly that reading.
TEST_F(SimTouchTest, SkewedPanelTurnsScalesAndShiftsTheReadings) {
  const sim_panel_t panels[] = {
      {0, 1, 1, 100, -50}, {3, 1, 1, 0, 0}, {0, 1.05f, 0.95f, 0, 0}, {-2, 0.97f, 1.04f, -60, 80}};
  const struct {
    uint16_t x, y;
  } pixels[] = {{0, 0}, {239, 0}, {0, 319}, {239, 319}, {120, 160}, {57, 233}};
  for (const sim_panel_t& p : panels) {
    SCOPED_TRACE(::testing::Message() << "panel " << p.skew_deg << "," << p.scale_x << "," << p.scale_y << ","
                                      << p.offset_x << "," << p.offset_y);
    sim_touch_set_panel(&p);
    EXPECT_FALSE(sim_touch_panel_fitted());
    for (const auto& px : pixels) {
      SCOPED_TRACE(::testing::Message() << "pixel " << px.x << "," << px.y);
      uint16_t rx = 0, ry = 0;
      ASSERT_TRUE(sim_panel_raw_for_pixel(px.x, px.y, &rx, &ry));
      double fx = 0, fy = 0;
      Unskew(p, rx, ry, &fx, &fy);
      EXPECT_NEAR(BOARD_TOUCH_FIT_A * fx + BOARD_TOUCH_FIT_B * fy + (int32_t)BOARD_TOUCH_FIT_C, px.x + 0.5, 0.1);
      EXPECT_NEAR(BOARD_TOUCH_FIT_D * fx + BOARD_TOUCH_FIT_E * fy + (int32_t)BOARD_TOUCH_FIT_F, px.y + 0.5, 0.1);
      // A press gives the same readings.
      sim_panel_press(px.x, px.y);
      uint16_t cx = 0, cy = 0;
      Convert(&cx, &cy);
      EXPECT_EQ(cx, rx);
      EXPECT_EQ(cy, ry);
    }
  }
}

TEST_F(SimTouchTest, PanelBackToFittedAndResetMountsTheFittedPanel) {
  const sim_panel_t skewed = {2, 1.04f, 0.96f, 60, -40};
  const sim_panel_t fitted = {0, 1, 1, 0, 0};
  uint16_t fitted_x = 0, fitted_y = 0, skewed_x = 0, skewed_y = 0;
  ASSERT_TRUE(sim_panel_raw_for_pixel(57, 233, &fitted_x, &fitted_y));
  sim_touch_set_panel(&skewed);
  ASSERT_TRUE(sim_panel_raw_for_pixel(57, 233, &skewed_x, &skewed_y));
  ASSERT_TRUE(skewed_x != fitted_x || skewed_y != fitted_y);
  const struct {
    const char* name;
    const sim_panel_t* panel;
    bool reset;
  } cases[] = {{"null", nullptr, false}, {"no turn, scale 1, no offset", &fitted, false}, {"reset", &skewed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim_touch_set_panel(&skewed);
    sim_touch_set_panel(c.panel);
    if (c.reset) {
      sim_board_reset();
      SetUp();
    }
    EXPECT_TRUE(sim_touch_panel_fitted());
    sim_panel_press(57, 233);
    uint16_t x = 0, y = 0;
    Convert(&x, &y);
    EXPECT_EQ(x, fitted_x);
    EXPECT_EQ(y, fitted_y);
  }
}

TEST_F(SimTouchTest, SkewedReadingsBeyondTheRangeAreKeptInIt) {
  // Pixel (0, 0) reads about (3300, 3440) on the fitted panel, pixel
  // (239, 319) about (120, 350): shifted by 2048 raw units, X of the first
  // and Y of the second leave the range; the other reading is the same as
  // with a shift that stays in range.
  const sim_panel_t far_x = {0, 1, 1, 2048, 0}, near_x = {0, 1, 1, 100, 0};
  const sim_panel_t far_y = {0, 1, 1, 0, -2048}, near_y = {0, 1, 1, 0, -100};
  uint16_t rx = 0, ry = 0, near_rx = 0, near_ry = 0;
  sim_touch_set_panel(&near_x);
  ASSERT_TRUE(sim_panel_raw_for_pixel(0, 0, &near_rx, &near_ry));
  sim_touch_set_panel(&far_x);
  EXPECT_FALSE(sim_panel_raw_for_pixel(0, 0, &rx, &ry));
  EXPECT_EQ(rx, 4095);
  EXPECT_EQ(ry, near_ry);
  sim_panel_press(0, 0);
  uint16_t cx = 0, cy = 0;
  Convert(&cx, &cy);
  EXPECT_EQ(cx, 4095);
  EXPECT_EQ(cy, near_ry);

  sim_touch_set_panel(&near_y);
  ASSERT_TRUE(sim_panel_raw_for_pixel(239, 319, &near_rx, &near_ry));
  sim_touch_set_panel(&far_y);
  EXPECT_FALSE(sim_panel_raw_for_pixel(239, 319, &rx, &ry));
  EXPECT_EQ(rx, near_rx);
  EXPECT_EQ(ry, 0);
}
