// Touch driver against the simulated ADS7843 and the simulated TIM5:
// start-up, pins and timer, the poll with averaging, calibration and
// plausibility check, and the serial protocol on the pins.
#include <stdlib.h>

#include <vector>

#include "kova_test.h"
#include "zr_touch.h"

namespace {

// Must match the timer period the driver sets up; TimerPollsOncePer50ms checks this to the cycle.
const uint32_t POLL_MS = 50;

// Fixture for tests that start with a working controller and a running poll timer. Tests of the
// start-up itself use BoardTest directly, so that they can change the board before the driver is
// initialised.
class TouchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a driver that
    // did not start.
    ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  }

  // Nothing calls the driver directly: simulated time moves on by whole periods and the timer
  // interrupt does the polling.
  static void Poll(uint32_t polls = 1) { sim_advance_ms(polls * POLL_MS); }

  // Finger down at (x, y) long enough for any earlier base to be replaced.
  static void PressSettled(uint16_t x, uint16_t y) {
    sim_touch_press(x, y);
    // The first poll may drop the sample as too far away but keeps it as the new base; the second
    // finds no distance to that base and publishes the position.
    Poll(2);
  }
};

// A macro rather than a function, so that a failure is reported at the line of the test using it.
// The do-while makes the two checks one statement.
#define EXPECT_POS(px, py)                    \
  do {                                        \
    EXPECT_EQ(Touch_Data.pos.xp, (px));       \
    EXPECT_EQ(Touch_Data.pos.yp, (py));       \
  } while (0)

// ---- Bus helpers: the test acting as the microcontroller -------------------

void SetPin(GPIO_TypeDef* port, uint16_t pin, bool high) {
  if (high) {
    GPIO_WriteBitSetReg(port, pin);
  } else {
    GPIO_WriteBitResetReg(port, pin);
  }
}
// Active low: the controller answers on the data line only while this is low.
void Cs(bool high) { SetPin(&SIM_GPIOA, GPIO_Pin_15, high); }
void Clk(bool high) { SetPin(&SIM_GPIOB, GPIO_Pin_4, high); }
void DataOut(bool high) { SetPin(&SIM_GPIOB, GPIO_Pin_1, high); }
int DataIn() { return GPIO_ReadInputDataBit(&SIM_GPIOB, GPIO_Pin_5); }
// Reads 0 while the panel is touched and 1 when it is not.
int Pen() { return GPIO_ReadInputDataBit(&SIM_GPIOB, GPIO_Pin_15); }

}  // namespace

// ---- Start-up ----------------------------------------------------------------

TEST_F(BoardTest, TouchInitReportsMissingControllerOnly) {
  // A missing controller leaves raw readings of 4095, the same as a finger at full scale. The
  // second and third case together show that init must tell them apart by something other than the
  // values.
  struct Case {
    const char* name;
    bool present;
    bool finger;  // pressed at full-scale raw readings
    ErrorStatus expected;
    uint32_t conversions;
  } cases[] = {
      {"fitted, untouched", true, false, SUCCESS, 9},
      {"fitted, pressed at full scale", true, true, SUCCESS, 9},
      {"missing", false, false, ERROR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh board because the conversions are compared as a total, not as a
    // difference.
    sim_board_reset();
    sim_touch_set_present(c.present);
    if (c.finger) sim_touch_press_raw(4095, 4095);
    EXPECT_EQ(ZR_Touch_Init(), c.expected);
    EXPECT_EQ(sim_touch_conversions(), c.conversions);
    EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  }
}

TEST_F(BoardTest, TouchInitWithoutControllerStartsNoTimer) {
  sim_touch_set_present(false);
  ASSERT_EQ(ZR_Touch_Init(), ERROR);
  // With nothing driving the data line the pull-up holds it high, so all twelve bits read as ones,
  // which is 4095.
  EXPECT_EQ(Touch_Kal.raw.xp, 4095);
  EXPECT_EQ(Touch_Kal.raw.yp, 4095);
  EXPECT_EQ(SIM_TIM5.CR1 & TIM_CR1_CEN, 0u);
  EXPECT_EQ(SIM_TIM5.DIER, 0u);
  // Each ISER word covers 32 interrupts, so an interrupt number from 32 to 63 has its enable bit
  // in word 1 at the number minus 32.
  EXPECT_EQ(SIM_NVIC.ISER[1] & (1u << (TIM5_IRQn - 32)), 0u);
  // Ten poll periods, in which a running timer would have been noticed.
  sim_advance_ms(500);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 0u);
}

TEST_F(BoardTest, TouchInitSetsUpItsSixPinsAndNothingElse) {
  GPIO_TypeDef* ports[] = {&SIM_GPIOA, &SIM_GPIOB, &SIM_GPIOC};
  std::vector<GPIO_TypeDef> before;
  // Copies the registers by value before init, so the later comparison sees what init changed.
  for (GPIO_TypeDef* p : ports) before.push_back(*p);
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);

  EXPECT_EQ(SIM_RCC.AHB1ENR & 0x7, 0x7u);  // ports A, B, C
  struct Pin {
    int port;  // index into ports
    int pin;
    uint32_t mode, pull;
  } pins[] = {
      {0, 15, GPIO_Mode_OUT, GPIO_PuPd_NOPULL}, {1, 4, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {1, 1, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},  {1, 5, GPIO_Mode_IN, GPIO_PuPd_UP},
      {1, 15, GPIO_Mode_IN, GPIO_PuPd_UP},      {2, 2, GPIO_Mode_IN, GPIO_PuPd_UP},
  };
  uint32_t mask2[3] = {0, 0, 0};  // the two-bit fields of the touch pins, per port
  for (const Pin& p : pins) {
    SCOPED_TRACE(::testing::Message() << "port " << p.port << " pin " << p.pin);
    const GPIO_TypeDef* r = ports[p.port];
    // MODER, PUPDR and OSPEEDR hold two bits per pin: pin 4 occupies bits 8 and 9. The mask
    // gathers the touch pins of a port so that they can be left out of the comparison below.
    mask2[p.port] |= 3u << (2 * p.pin);
    EXPECT_EQ((r->MODER >> (2 * p.pin)) & 3, p.mode);
    EXPECT_EQ((r->PUPDR >> (2 * p.pin)) & 3, p.pull);
    if (p.mode == GPIO_Mode_OUT) {
      EXPECT_EQ((r->OSPEEDR >> (2 * p.pin)) & 3, (uint32_t)GPIO_Speed_50MHz);
      EXPECT_EQ((r->OTYPER >> p.pin) & 1, (uint32_t)GPIO_OType_PP);
    }
  }
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(::testing::Message() << "port " << i);
    EXPECT_EQ(ports[i]->MODER & ~mask2[i], before[i].MODER & ~mask2[i]);
    EXPECT_EQ(ports[i]->PUPDR & ~mask2[i], before[i].PUPDR & ~mask2[i]);
    EXPECT_EQ(ports[i]->OSPEEDR & ~mask2[i], before[i].OSPEEDR & ~mask2[i]);
    // OTYPER is compared without a mask, so it must not change even for the touch pins: their
    // outputs are push-pull, which is the reset value 0.
    EXPECT_EQ(ports[i]->OTYPER, before[i].OTYPER);
  }
  // Idle levels: chip select high, clock and data low.
  EXPECT_EQ(SIM_GPIOA.ODR & GPIO_Pin_15, GPIO_Pin_15);
  EXPECT_EQ(SIM_GPIOB.ODR & (GPIO_Pin_4 | GPIO_Pin_1), 0u);
}

TEST_F(TouchTest, TimerPollsOncePer50ms) {
  EXPECT_EQ(SIM_RCC.APB1ENR & RCC_APB1Periph_TIM5, RCC_APB1Periph_TIM5);
  // The counter runs from 0 to its limit, so both registers hold one less than the factor: 840 *
  // 5000 = 4,200,000 timer clocks, which is 50 ms at 84 MHz.
  EXPECT_EQ(SIM_TIM5.PSC, 839u);
  EXPECT_EQ(SIM_TIM5.ARR, 4999u);
  EXPECT_EQ(SIM_TIM5.CR1 & (TIM_CR1_CEN | TIM_CR1_ARPE), TIM_CR1_CEN | TIM_CR1_ARPE);
  EXPECT_EQ(SIM_TIM5.CR1 & 0x370, 0u);  // counting up, edge aligned, clock division 1
  EXPECT_EQ(SIM_TIM5.DIER, (uint32_t)TIM_IT_Update);
  EXPECT_NE(SIM_NVIC.ISER[1] & (1u << (TIM5_IRQn - 32)), 0u);
  // Priority 0 is the highest a configurable interrupt can have.
  EXPECT_EQ(SIM_NVIC.IP[TIM5_IRQn], 0);

  // Stopping one cycle short and then adding that cycle proves the period exactly; an error of one
  // in either divider would show.
  sim_advance_cycles(POLL_MS * SIM_CYCLES_PER_MS - 1);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 0u);
  sim_advance_cycles(1);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 1u);
  // One interrupt has already happened, so 19 more periods make 20.
  sim_advance_ms(19 * POLL_MS);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 20u);
  EXPECT_EQ(Touch_Kal.timer_cnt, 20u);
}

// ---- Poll ----------------------------------------------------------------------

TEST_F(TouchTest, CalibrationMapsRawReadingsAndClampsToTheScreen) {
  // Each product is cut to an integer before the sum. For raw 2048, 2048 the x terms -157.696,
  // 4.096 and 248.238 become -157 + 4 + 248 = 95, and y becomes -4 - 206 + 355 = 145. Adding first
  // and cutting afterwards would give 94 for x.
  struct Case {
    uint16_t raw_x, raw_y;
    uint16_t x, y;
  } cases[] = {
      {2048, 2048, 95, 145},
      {0, 0, 239, 319},    // (248, 355) before clamping
      {4095, 4095, 0, 0},  // (-59, -66) before clamping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "raw " << c.raw_x << "," << c.raw_y);
    sim_touch_press_raw(c.raw_x, c.raw_y);
    // The points lie far more than 30 pixels apart, so the first poll only replaces the base.
    Poll(2);
    EXPECT_EQ(Touch_Kal.raw.xp, c.raw_x);
    EXPECT_EQ(Touch_Kal.raw.yp, c.raw_y);
    EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
    EXPECT_POS(c.x, c.y);
  }
}

TEST_F(TouchTest, InitLoadsTheFixedCalibrationFittedToItsReferencePoints) {
  const Touch_Konstanten_t& k = Touch_Kal.wert;
  const float coefficients[][2] = {{k.A, -0.077f}, {k.B, 0.002f},  {k.C, 248.238f},
                                   {k.D, -0.002f}, {k.E, -0.101f}, {k.F, 355.533f}};
  // Compared exactly and not within a tolerance: the coefficients are stored constants, not the
  // result of a calculation.
  for (const auto& c : coefficients) EXPECT_EQ(c[0], c[1]);
  // The raw readings of the three reference points, pressed on the panel,
  // land on their screen points.
  const uint16_t stored[][2] = {{k.xp1, k.yp1}, {k.xp2, k.yp2}, {k.xp3, k.yp3}};
  const struct {
    uint16_t raw_x, raw_y;
    uint16_t x, y;
  } points[] = {{1685, 625, 120, 289}, {2971, 1853, 23, 163}, {521, 3166, 214, 35}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(::testing::Message() << "reference point " << i + 1);
    EXPECT_EQ(stored[i][0], points[i].raw_x);
    EXPECT_EQ(stored[i][1], points[i].raw_y);
    sim_touch_press_raw(points[i].raw_x, points[i].raw_y);
    Poll(2);
    EXPECT_POS(points[i].x, points[i].y);
  }
}

TEST_F(TouchTest, PenUpPollReportsReleasedAndKeepsPosition) {
  PressSettled(100, 150);
  ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
  sim_touch_release();
  // Taken before the released polls, so the check after the loop covers all three of them.
  const uint32_t conversions = sim_touch_conversions();
  for (int i = 0; i < 3; i++) {
    Touch_Data.status = TOUCH_PRESSED;  // every poll must write it back
    Poll();
    EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
    EXPECT_POS(100, 150);
  }
  EXPECT_EQ(sim_touch_conversions(), conversions);  // a released poll only reads the pen line
}

TEST_F(TouchTest, FirstPressFarFromStartIsPublishedOnSecondPoll) {
  // The base starts at the origin, so a first press more than 30 pixels away on either axis counts
  // as a jump and is held back for one poll.
  sim_touch_press(120, 160);
  Poll();
  EXPECT_EQ(sim_touch_conversions(), 9u + 9u);  // start-up measurement, then one pressed poll
  EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  EXPECT_POS(0, 0);
  // The calculated position is already in `temp` although it has not been published in `pos`.
  EXPECT_EQ(Touch_Kal.temp.xp, 120);
  EXPECT_EQ(Touch_Kal.temp.yp, 160);
  Poll();
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  EXPECT_POS(120, 160);
}

TEST_F(TouchTest, InitStartsAgainFromTheBaseAtTheOrigin) {
  PressSettled(120, 160);
  sim_touch_release();
  // If init kept the old base of (120, 160), the same press would be accepted on the first poll;
  // it must also set the published position back to (0, 0).
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  sim_touch_press(120, 160);
  Poll();
  EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  EXPECT_POS(0, 0);
}

// The limit applies to each axis by itself and includes 30: a move by (-30, -30) is accepted
// although its straight distance is about 42 pixels, while 31 on one axis alone is refused.
TEST_F(TouchTest, JumpOfMoreThan30PixelsIsDroppedAndBecomesTheBase) {
  struct Case {
    int dx, dy;
    bool accepted;
  } cases[] = {
      {30, 0, true}, {0, 30, true}, {-30, -30, true}, {31, 0, false}, {0, 31, false}, {-31, 0, false}, {0, -31, false},
  };
  const uint16_t x0 = 100, y0 = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "move " << c.dx << "," << c.dy);
    const uint16_t x1 = (uint16_t)(x0 + c.dx), y1 = (uint16_t)(y0 + c.dy);
    PressSettled(x0, y0);
    ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
    sim_touch_move(x1, y1);
    Poll();
    // A dropped sample leaves the status as it was, so during a touch it stays pressed and only
    // the position lags behind.
    EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
    if (c.accepted) {
      EXPECT_POS(x1, y1);
    } else {
      EXPECT_POS(x0, y0);
      Poll();  // the dropped sample is the new base
      EXPECT_POS(x1, y1);
    }
  }
}

// Releasing does not reset the base. From (100, 150) a touch at (130, 180) is 30 away on both axes
// and accepted at once; (131, 150) and (100, 119) are each 31 away on one axis.
TEST_F(TouchTest, NewTouchIsJudgedAgainstTheLastSampleBeforeRelease) {
  struct Case {
    uint16_t x, y;
    bool on_first_poll;
  } cases[] = {{130, 180, true}, {131, 150, false}, {100, 119, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "touch at " << c.x << "," << c.y);
    PressSettled(100, 150);
    sim_touch_release();
    // Several released polls, to show that they leave the base alone.
    Poll(3);
    sim_touch_press(c.x, c.y);
    Poll();
    if (c.on_first_poll) {
      EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
      EXPECT_POS(c.x, c.y);
    } else {
      // The status was already released and the dropped sample does not change it, so the new
      // touch stays invisible for one poll.
      EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
      EXPECT_POS(100, 150);
    }
  }
}

TEST_F(TouchTest, PressAtPixelPublishesExactlyThatPixel) {
  struct Case {
    uint16_t x, y;
  } cases[] = {{0, 0}, {239, 0}, {0, 319}, {239, 319}, {120, 160}, {1, 318}, {57, 233}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << "," << c.y);
    // Each pixel starts from a released state, so the pressed status checked below must come from
    // this press.
    sim_touch_release();
    Poll();
    PressSettled(c.x, c.y);
    EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
    EXPECT_POS(c.x, c.y);
  }
}

TEST_F(TouchTest, JitterOfAFewRawUnitsStaysWithinAPixel) {
  struct Case {
    uint16_t x, y;
  } cases[] = {{120, 160}, {10, 300}, {230, 15}};
  // One raw unit moves the position by about 0.1 pixel at most, so three units make about 0.3,
  // which cutting to integers can still turn into a step of one pixel.
  sim_touch_jitter(3, 12345);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << "," << c.y);
    uint16_t rx = 0, ry = 0;
    // The readings without jitter, used below to see whether any noise arrived at all.
    ASSERT_TRUE(sim_touch_raw_for_pixel(c.x, c.y, &rx, &ry));
    PressSettled(c.x, c.y);
    bool noisy = false;
    for (int i = 0; i < 20; i++) {
      Poll();
      ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
      EXPECT_LE(abs(Touch_Data.pos.xp - c.x), 1);
      EXPECT_LE(abs(Touch_Data.pos.yp - c.y), 1);
      noisy = noisy || Touch_Kal.raw.xp != rx || Touch_Kal.raw.yp != ry;
    }
    // Without this check the test would also pass if the jitter had no effect.
    EXPECT_TRUE(noisy) << "the readings never varied";
  }
}

// ---- Panel model -----------------------------------------------------------------

// The truncated products skip nine pixels (found by mapping every one of
// the 4096 x 4096 raw pairs); every other pixel must be found.
TEST_F(TouchTest, EveryReachablePixelHasRawReadingsThatMapBackOntoIt) {
  const PixelSet unreachable = {{23, 47},   {100, 49},  {177, 51},  {21, 148}, {98, 150},
                                {175, 152}, {19, 249}, {96, 251}, {173, 253}};
  PixelSet missing;
  for (uint16_t y = 0; y < SIM_LCD_H; y++) {
    for (uint16_t x = 0; x < SIM_LCD_W; x++) {
      uint16_t rx = 0, ry = 0;
      if (!sim_touch_raw_for_pixel(x, y, &rx, &ry)) {
        missing.insert({x, y});
        continue;
      }
      // Puts the readings straight into the driver and calls only the calculation. Simulated time
      // stands still, so no poll can overwrite them, and neither the jump check nor averaging
      // takes part.
      Touch_Kal.raw.xp = rx;
      Touch_Kal.raw.yp = ry;
      P_Touch_CalcPos();
      ASSERT_EQ(Touch_Kal.temp.xp, x) << "pixel " << x << "," << y << " raw " << rx << "," << ry;
      ASSERT_EQ(Touch_Kal.temp.yp, y) << "pixel " << x << "," << y << " raw " << rx << "," << ry;
    }
  }
  EXPECT_PIXELS(missing, unreachable);
  // Valid coordinates end at one less than width and height, so these are the first outside. The
  // null pointers are possible because a refused pixel has no result to deliver.
  EXPECT_FALSE(sim_touch_raw_for_pixel(SIM_LCD_W, 0, nullptr, nullptr));
  EXPECT_FALSE(sim_touch_raw_for_pixel(0, SIM_LCD_H, nullptr, nullptr));
}

TEST_F(TouchTest, PressAtUnreachablePixelLandsOnANeighbour) {
  PressSettled(98, 150);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  // The distance is the sum over both axes, so two pixels on one axis or one on each are the most
  // allowed.
  EXPECT_LE(abs(Touch_Data.pos.xp - 98) + abs(Touch_Data.pos.yp - 150), 2);
}

// ---- Serial protocol ---------------------------------------------------------------

TEST_F(TouchTest, FrameReadsTheChannelSelectedByItsControlByte) {
  // The control byte is the top eight bits of the 24. 0xD0 is 1101 0000: start bit, channel 101,
  // then zeros; 0x90 selects channel 001, and 0xD8 adds the 8-bit mode bit. 0x68 is 0xD0 moved
  // down by one bit, so the result arrives one clock late and its lowest bit is lost: 0xA5C
  // becomes 0x52E.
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
  // The two axes get different values, so a swapped channel would show.
  sim_touch_press_raw(0xA5C, 0x3C7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame 0x" << std::hex << c.frame);
    // Init has already made conversions, so only the difference is counted.
    const uint32_t before = sim_touch_conversions();
    EXPECT_EQ(P_Touch_Frame(c.frame), c.expected);
    EXPECT_EQ(sim_touch_conversions() - before, c.conversions);
  }
}

TEST_F(TouchTest, ReadRawTakesOneOrNineConversions) {
  struct Case {
    TOUCH_MW_t mw;
    uint32_t conversions;
  } cases[] = {{MW_NONE, 2}, {MW_4, 9}};
  sim_touch_press_raw(1234, 2345);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << (int)c.mw);
    // Cleared first, so that the values checked below must come from this call. The readings do
    // not vary, so averaging has to return them unchanged.
    Touch_Kal.raw.xp = Touch_Kal.raw.yp = 0;
    const uint32_t before = sim_touch_conversions();
    P_Touch_ReadRaw(c.mw);
    EXPECT_EQ(sim_touch_conversions() - before, c.conversions);
    EXPECT_EQ(Touch_Kal.raw.xp, 1234);
    EXPECT_EQ(Touch_Kal.raw.yp, 2345);
  }
}

TEST_F(TouchTest, ControllerShiftsResultOutAfterFallingEdges) {
  const uint16_t raw = 0xA5C;
  sim_touch_press_raw(raw, 0);
  EXPECT_EQ(Pen(), 0);
  EXPECT_EQ(DataIn(), 1);  // released while deselected: the pull-up wins
  Cs(false);
  EXPECT_EQ(DataIn(), 0);
  const uint32_t frame = 0xD00000;
  for (int n = 0; n < 24; n++) {
    SCOPED_TRACE(::testing::Message() << "clock " << n);
    // Bits go out from bit 23 downwards, and each is set while the clock is still low, so that it
    // is stable at the rising edge.
    DataOut(((frame >> (23 - n)) & 1) != 0);
    Clk(true);
    // A bit stays readable through the rising edge of the following clock: the top bit appears
    // after the falling edge of clock 8 and is still there after the rise of clock 9.
    const int after_rise = (n >= 9 && n <= 20) ? (raw >> (20 - n)) & 1 : 0;
    EXPECT_EQ(DataIn(), after_rise);
    Clk(false);
    // Twelve bits, highest first: clock 8 brings bit 11 and clock 19 brings bit 0. For 0xA5C that
    // is 1 after clock 8 and 0 after clock 9. Before and after this window the selected controller
    // drives zero.
    const int after_fall = (n >= 8 && n <= 19) ? (raw >> (19 - n)) & 1 : 0;
    EXPECT_EQ(DataIn(), after_fall);
  }
  Cs(true);
  EXPECT_EQ(DataIn(), 1);
  sim_touch_release();
  EXPECT_EQ(Pen(), 1);
}
