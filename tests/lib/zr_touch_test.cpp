// SPDX-License-Identifier: MIT
// Touch driver against the simulated touch controller and the simulated
// TIM5: start-up and timer, the poll with averaging, calibration and
// plausibility check, the conversions and their timing. The same tests run
// on both wirings of the driver: built with the library for the default
// board's ADS7843 on pins (kova_tests), and with the XPT2046 on SPI
// (kova_touch_spi_tests, tests/lib/touch/). What each wiring does on its
// pins is tested in tests/lib/touch/; the controller model's own tests are
// in tests/platform/host/sim_touch_test.cpp.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <limits>
#include <vector>

#include "kova_test.h"
#include "sim_panel.h"
#include "zr_touch.h"
#include "zr_touch_test.h"

// ---- Start-up ----------------------------------------------------------------

TEST_F(BoardTest, TouchInitReportsMissingControllerOnly) {
  // The case pressed at full scale matters because a missing controller also leaves 4095 in both
  // raw values, as the next test shows. A full-scale reading alone must therefore not be reported
  // as ERROR.
  struct Case {
    const char* name;
    bool present;
    bool finger;  // pressed at full-scale raw readings
    ErrorStatus expected;
    // Conversions counted since the board reset. The start-up measurement takes nine even with no
    // finger on the panel.
    uint32_t conversions;
  } cases[] = {
      {"fitted, untouched", true, false, SUCCESS, 9},
      {"fitted, pressed at full scale", true, true, SUCCESS, 9},
      {"missing", false, false, ERROR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a reset per case the conversion count and the controller state of the previous case
    // would carry over.
    sim_board_reset();
    sim_touch_set_present(c.present);
    if (c.finger) sim_touch_press_raw(4095, 4095);
    EXPECT_EQ(ZR_Touch_Init(), c.expected);
    EXPECT_EQ(sim_touch_conversions(), c.conversions);
    // Start-up measures but publishes nothing, so even a finger already on the panel leaves the
    // status released.
    EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  }
}

TEST_F(BoardTest, TouchInitWithoutControllerStartsNoTimer) {
  sim_touch_set_present(false);
  ASSERT_EQ(ZR_Touch_Init(), ERROR);
  // With no controller answering, both readings end up at full scale.
  EXPECT_EQ(Touch_Kal.raw.xp, 4095);
  EXPECT_EQ(Touch_Kal.raw.yp, 4095);
  EXPECT_EQ(SIM_TIM5.CR1 & TIM_CR1_CEN, 0u);
  EXPECT_EQ(SIM_TIM5.DIER, 0u);
  // TIM5's interrupt number lies above 31, so its enable bit is in the second ISER word, at the
  // number minus 32.
  EXPECT_EQ(SIM_NVIC.ISER[1] & (1u << (TIM5_IRQn - 32)), 0u);
  // 500 ms is ten poll periods, long enough for a timer started by mistake to show up as
  // interrupts.
  sim_advance_ms(500);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 0u);
}


TEST_F(TouchTest, TimerPollsOncePer50ms) {
  EXPECT_EQ(SIM_RCC.APB1ENR & RCC_APB1Periph_TIM5, RCC_APB1Periph_TIM5);
  // Prescaler and reload both count from zero: (839 + 1) * (4999 + 1) = 4,200,000 timer clocks,
  // which is 50 ms at 84 MHz. One timer count is 10 us.
  EXPECT_EQ(SIM_TIM5.PSC, 839u);
  EXPECT_EQ(SIM_TIM5.ARR, 4999u);
  EXPECT_EQ(SIM_TIM5.CR1 & (TIM_CR1_CEN | TIM_CR1_ARPE), TIM_CR1_CEN | TIM_CR1_ARPE);
  EXPECT_EQ(SIM_TIM5.CR1 & 0x370, 0u);  // counting up, edge aligned, clock division 1
  // Equality rather than a bit test: the update interrupt must be the sole source enabled.
  EXPECT_EQ(SIM_TIM5.DIER, (uint32_t)TIM_IT_Update);
  EXPECT_NE(SIM_NVIC.ISER[1] & (1u << (TIM5_IRQn - 32)), 0u);
  EXPECT_EQ(SIM_NVIC.IP[TIM5_IRQn], 0);

  // One cycle short of the period must give no interrupt and the next cycle must give it, which
  // pins the period to the exact cycle.
  sim_advance_cycles(POLL_MS * SIM_CYCLES_PER_MS - 1);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 0u);
  sim_advance_cycles(1);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 1u);
  // One interrupt has already happened, so 19 further periods make 20. The driver's own timer_cnt
  // must agree with the simulated interrupt count.
  sim_advance_ms(19 * POLL_MS);
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 20u);
  EXPECT_EQ(Touch_Kal.timer_cnt, 20u);
}

// ---- Poll ----------------------------------------------------------------------

TEST_F(TouchTest, CalibrationMapsRawReadingsAndClampsToTheScreen) {
  // Raw readings and the expected pixel. Each product is truncated before the sum: for 2048, x =
  // -157 + 4 + 248 = 95 and y = -4 - 206 + 355 = 145.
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
    // The cases lie more than 30 pixels apart, so the first poll only moves the base and the
    // second one publishes the position.
    Poll(2);
    EXPECT_EQ(Touch_Kal.raw.xp, c.raw_x);
    EXPECT_EQ(Touch_Kal.raw.yp, c.raw_y);
    EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
    EXPECT_POS(c.x, c.y);
  }
}

TEST_F(TouchTest, InitLoadsTheFixedCalibrationFittedToItsReferencePoints) {
  const Touch_Konstanten_t& k = Touch_Kal.wert;
  // Pairs of loaded and expected coefficient. They are compared exactly, which holds because both
  // sides are the same float constants and nothing has been computed from them.
  const float coefficients[][2] = {{k.A, -0.077f}, {k.B, 0.002f},  {k.C, 248.238f},
                                   {k.D, -0.002f}, {k.E, -0.101f}, {k.F, 355.533f}};
  for (const auto& c : coefficients) EXPECT_EQ(c[0], c[1]);
  // The raw readings of the three reference points, pressed on the panel,
  // land on their screen points.
  const uint16_t stored[][2] = {{k.xp1, k.yp1}, {k.xp2, k.yp2}, {k.xp3, k.yp3}};
  // Worked for the first point: x = -129 + 1 + 248 = 120 and y = -3 - 63 + 355 = 289.
  const struct {
    uint16_t raw_x, raw_y;
    uint16_t x, y;
  } points[] = {{1685, 625, 120, 289}, {2971, 1853, 23, 163}, {521, 3166, 214, 35}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(::testing::Message() << "reference point " << i + 1);
    EXPECT_EQ(stored[i][0], points[i].raw_x);
    EXPECT_EQ(stored[i][1], points[i].raw_y);
    sim_touch_press_raw(points[i].raw_x, points[i].raw_y);
    // Two polls again, since the reference points are further apart than the permitted jump.
    Poll(2);
    EXPECT_POS(points[i].x, points[i].y);
  }
}

TEST_F(TouchTest, PenUpPollReportsReleasedAndKeepsPosition) {
  PressSettled(100, 150);
  ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
  sim_touch_release();
  // Taken after the press has settled, so that a later difference can come only from the released
  // polls.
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
  // After start-up the base is (0, 0). Both 120 and 160 exceed the permitted jump of 30, so the
  // first sample is held back.
  sim_panel_press(120, 160);
  Poll();
  EXPECT_EQ(sim_touch_conversions(), 9u + 9u);  // start-up measurement, then one pressed poll
  EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  EXPECT_POS(0, 0);
  // The sample that was not published stays in temp and is the base for the next poll, which then
  // sees no jump.
  EXPECT_EQ(Touch_Kal.temp.xp, 120);
  EXPECT_EQ(Touch_Kal.temp.yp, 160);
  Poll();
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  EXPECT_POS(120, 160);
}

TEST_F(TouchTest, InitStartsAgainFromTheBaseAtTheOrigin) {
  // Leaves the base at (120, 160). If the new start kept it, the same pixel pressed again would be
  // accepted on the first poll.
  PressSettled(120, 160);
  sim_touch_release();
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  sim_panel_press(120, 160);
  Poll();
  EXPECT_EQ(Touch_Data.status, TOUCH_RELEASED);
  EXPECT_POS(0, 0);
}

TEST_F(TouchTest, JumpOfMoreThan30PixelsIsDroppedAndBecomesTheBase) {
  // Offsets from the start position. The limit applies to each axis on its own: (-30, -30) is
  // accepted although the straight distance is about 42 pixels, while 31 on one axis is enough to
  // be dropped.
  struct Case {
    int dx, dy;
    bool accepted;
  } cases[] = {
      {30, 0, true}, {0, 30, true}, {-30, -30, true}, {31, 0, false}, {0, 31, false}, {-31, 0, false}, {0, -31, false},
  };
  // Far enough from the edges that the moves stay on the screen, so clamping cannot shorten a
  // jump.
  const uint16_t x0 = 100, y0 = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "move " << c.dx << "," << c.dy);
    const uint16_t x1 = (uint16_t)(x0 + c.dx), y1 = (uint16_t)(y0 + c.dy);
    // Puts the base back at the start position; the previous case left it at its own end point.
    PressSettled(x0, y0);
    ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
    sim_panel_move(x1, y1);
    Poll();
    // A dropped sample does not end the touch: the status stays pressed while the position keeps
    // its old value.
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

TEST_F(TouchTest, NewTouchIsJudgedAgainstTheLastSampleBeforeRelease) {
  // Measured from the last sample at (100, 150): (130, 180) is 30 away on both axes and passes,
  // (131, 150) and (100, 119) are 31 away on one axis and wait for a second poll.
  struct Case {
    uint16_t x, y;
    bool on_first_poll;
  } cases[] = {{130, 180, true}, {131, 150, false}, {100, 119, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "touch at " << c.x << "," << c.y);
    PressSettled(100, 150);
    sim_touch_release();
    // Released polls must leave the base alone, however many pass between the two touches.
    Poll(3);
    sim_panel_press(c.x, c.y);
    Poll();
    if (c.on_first_poll) {
      EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
      EXPECT_POS(c.x, c.y);
    } else {
      // Here the status is released, unlike after a jump during a touch, because the polls before
      // the press had already written it back.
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
    // Lifting the finger and polling once makes each pixel a new touch instead of a move from the
    // previous one.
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
  // Under the fixed calibration one raw unit moves the position by about a tenth of a pixel at
  // most. A few units stay below one pixel, but truncation can still tip the result to the
  // neighbouring one.
  sim_touch_jitter(3, 12345);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << "," << c.y);
    uint16_t rx = 0, ry = 0;
    // Fetches the readings without noise for this pixel, against which the loop below detects the
    // jitter.
    ASSERT_TRUE(sim_panel_raw_for_pixel(c.x, c.y, &rx, &ry));
    PressSettled(c.x, c.y);
    bool noisy = false;
    for (int i = 0; i < 20; i++) {
      Poll();
      ASSERT_EQ(Touch_Data.status, TOUCH_PRESSED);
      // The uint16_t operands are promoted to int before the subtraction, so a position one below
      // the target gives -1 and not a wrapped value.
      EXPECT_LE(abs(Touch_Data.pos.xp - c.x), 1);
      EXPECT_LE(abs(Touch_Data.pos.yp - c.y), 1);
      // Without this check the test would also pass if the jitter had no effect.
      noisy = noisy || Touch_Kal.raw.xp != rx || Touch_Kal.raw.yp != ry;
    }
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
      if (!sim_panel_raw_for_pixel(x, y, &rx, &ry)) {
        missing.insert({x, y});
        continue;
      }
      // Writes the readings straight into the driver's record and runs the conversion alone. This
      // bypasses the bus, the averaging and the jump check, which keeps a sweep over 76,800 pixels
      // practical.
      Touch_Kal.raw.xp = rx;
      Touch_Kal.raw.yp = ry;
      P_Touch_CalcPos();
      // An assertion, so a broken conversion stops at the first wrong pixel instead of reporting
      // thousands.
      ASSERT_EQ(Touch_Kal.temp.xp, x) << "pixel " << x << "," << y << " raw " << rx << "," << ry;
      ASSERT_EQ(Touch_Kal.temp.yp, y) << "pixel " << x << "," << y << " raw " << rx << "," << ry;
    }
  }
  // Compared as whole sets: a pixel that becomes reachable is as much a failure as one that gets
  // lost, since either means the conversion or the model has changed.
  EXPECT_PIXELS(missing, unreachable);
  // The first column and the first row off the screen. The null outputs go with a call that has no
  // readings to deliver.
  EXPECT_FALSE(sim_panel_raw_for_pixel(SIM_LCD_W, 0, nullptr, nullptr));
  EXPECT_FALSE(sim_panel_raw_for_pixel(0, SIM_LCD_H, nullptr, nullptr));
}

TEST_F(TouchTest, PressAtUnreachablePixelLandsOnANeighbour) {
  // (98, 150) is one of the nine pixels that no raw pair maps onto.
  PressSettled(98, 150);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  // The sum of both axis distances, so one pixel off diagonally is still accepted.
  EXPECT_LE(abs(Touch_Data.pos.xp - 98) + abs(Touch_Data.pos.yp - 150), 2);
}

// ---- Serial protocol ---------------------------------------------------------------

TEST_F(TouchTest, ReadRawTakesOneOrNineConversions) {
  // Two conversions are one per axis without averaging; nine is also the cost of the start-up
  // measurement and of a pressed poll.
  struct Case {
    TOUCH_MW_t mw;
    uint32_t conversions;
  } cases[] = {{MW_NONE, 2}, {MW_4, 9}};
  sim_touch_press_raw(1234, 2345);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << (int)c.mw);
    // Cleared so that the values checked below must come from this call and not from the previous
    // mode.
    Touch_Kal.raw.xp = Touch_Kal.raw.yp = 0;
    // Start-up has already made conversions, so the count is taken as a difference.
    const uint32_t before = sim_touch_conversions();
    P_Touch_ReadRaw(c.mw);
    EXPECT_EQ(sim_touch_conversions() - before, c.conversions);
    EXPECT_EQ(Touch_Kal.raw.xp, 1234);
    EXPECT_EQ(Touch_Kal.raw.yp, 2345);
  }
}

// ---- Three-point calibration -------------------------------------------------------

namespace {

// Input for the calibration: raw[i] is the reading taken while the finger was on target[i], so
// both arrays must keep the same order.
typedef struct {
  Touch_Pixel_t raw[3];
  Touch_Pixel_t target[3];
} CalPoints_t;

// Pixel of raw (x, y) through `k`, by the driver's own conversion.
Touch_Pixel_t Convert(const Touch_Konstanten_t& k, uint16_t x, uint16_t y) {
  // The conversion works on the driver's global record, so the active calibration is swapped out
  // and put back afterwards. The raw and temp fields are not restored and keep the values of this
  // call.
  const Touch_Konstanten_t saved = Touch_Kal.wert;
  Touch_Kal.wert = k;
  Touch_Kal.raw.xp = x;
  Touch_Kal.raw.yp = y;
  P_Touch_CalcPos();
  Touch_Kal.wert = saved;
  return Touch_Kal.temp;
}

// Distinct non-zero values, so that a field overwritten or left out by the calibration can be told
// apart.
const Touch_Konstanten_t SENTINEL = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Compares bytes and not numbers, which also reveals a change that float comparison would hide,
// such as 0 turning into -0.
bool SameRecord(const Touch_Konstanten_t& a, const Touch_Konstanten_t& b) { return memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Maps with whole-pixel exact offsets, worked by hand: the slopes are the
// map's, and each offset is the exact one plus half a pixel for every
// positive slope and minus half a pixel for every negative one, rounded
// half up (the mean loss of the two truncated products).
TEST_F(TouchTest, CalComputeSolvesTheAffineMapThroughThreePoints) {
  const struct {
    const char* name;
    CalPoints_t p;
    float A, B, C, D, E, F;
  } cases[] = {
      // x = X / 16, y = Y / 16: offsets 0 + 1/2, rounded up to 1.
      {"scaled", {{{160, 320}, {3200, 320}, {160, 4000}}, {{10, 20}, {200, 20}, {10, 250}}},
       0.0625f, 0.0f, 1.0f, 0.0f, 0.0625f, 1.0f},
      // x = 240 - X / 16, y = 330 - Y / 10, mirrored as on the board: 240 - 1/2 and 330 - 1/2.
      {"mirrored", {{{160, 300}, {3200, 300}, {160, 3000}}, {{230, 300}, {40, 300}, {230, 30}}},
       -0.0625f, 0.0f, 240.0f, 0.0f, -0.1f, 330.0f},
      // x = Y / 16, y = X / 10: the panel turned a quarter.
      {"turned", {{{100, 160}, {3000, 160}, {100, 3200}}, {{10, 10}, {10, 300}, {200, 10}}},
       0.0f, 0.0625f, 1.0f, 0.1f, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the sentinel so that a coefficient the solver fails to write shows up as a wrong
    // value.
    Touch_Konstanten_t k = SENTINEL;
    ASSERT_EQ(ZR_Touch_CalCompute(c.p.raw, c.p.target, &k), TOUCH_CAL_OK);
    // For the scaled case A is (200 - 10) / (3200 - 160) = 190 / 3040 = 0.0625.
    const float got[] = {k.A, k.B, k.C, k.D, k.E, k.F};
    const float want[] = {c.A, c.B, c.C, c.D, c.E, c.F};
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(got[i], want[i]) << "coefficient " << "ABCDEF"[i];
    const uint16_t stored[] = {k.xp1, k.yp1, k.xp2, k.yp2, k.xp3, k.yp3};
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(stored[2 * i], c.p.raw[i].xp);
      EXPECT_EQ(stored[2 * i + 1], c.p.raw[i].yp);
      const Touch_Pixel_t px = Convert(k, c.p.raw[i].xp, c.p.raw[i].yp);
      // One pixel of tolerance is needed because of the rounded offset: in the scaled case raw 160
      // gives 10 + 0 + 1 = 11 for a target of 10.
      EXPECT_LE(abs(px.xp - c.p.target[i].xp), 1) << "point " << i;
      EXPECT_LE(abs(px.yp - c.p.target[i].yp), 1) << "point " << i;
    }
  }
}

TEST_F(TouchTest, CalComputeDoesNotDependOnTheOrderOfThePoints) {
  // Readings of the fixed calibration's own reference points.
  const Touch_Pixel_t raw[3] = {{1685, 625}, {2971, 1853}, {521, 3166}};
  const Touch_Pixel_t target[3] = {{120, 289}, {23, 163}, {214, 35}};
  Touch_Konstanten_t first;
  ASSERT_EQ(ZR_Touch_CalCompute(raw, target, &first), TOUCH_CAL_OK);
  EXPECT_NEAR(first.A, -0.077f, 0.001f);
  EXPECT_NEAR(first.E, -0.101f, 0.001f);
  // The five other orders of three points; together with the first solution all six are covered.
  const int orders[][3] = {{1, 0, 2}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}};
  for (const auto& o : orders) {
    SCOPED_TRACE(::testing::Message() << "order " << o[0] << o[1] << o[2]);
    // Readings and targets are reordered by the same indices, so each reading keeps its own
    // target.
    const Touch_Pixel_t r[3] = {raw[o[0]], raw[o[1]], raw[o[2]]};
    const Touch_Pixel_t t[3] = {target[o[0]], target[o[1]], target[o[2]]};
    Touch_Konstanten_t k;
    ASSERT_EQ(ZR_Touch_CalCompute(r, t, &k), TOUCH_CAL_OK);
    const float a[] = {k.A, k.B, k.C, k.D, k.E, k.F};
    const float b[] = {first.A, first.B, first.C, first.D, first.E, first.F};
    // Float equality with a small tolerance, as another order may round differently. The stored
    // points are left out because they follow the order of the input.
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(a[i], b[i]) << "coefficient " << "ABCDEF"[i];
  }
}

TEST_F(TouchTest, CalComputeRejectsUnusablePointsAndLeavesTheRecord) {
  const Touch_Pixel_t good_raw[3] = {{300, 300}, {3500, 400}, {1900, 3600}};
  const Touch_Pixel_t good_target[3] = {{24, 32}, {216, 160}, {120, 288}};
  // The range cases use the first value outside: 4096 for a raw reading, 240 for a target x and
  // 320 for a target y.
  const struct {
    const char* name;
    Touch_Pixel_t raw[3];
    Touch_Pixel_t target[3];
    Touch_CalResult_t expected;
  } cases[] = {
      {"raw on one line", {{300, 300}, {1300, 1300}, {3300, 3300}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_COLLINEAR},
      {"raw all at one spot", {{2000, 2000}, {2000, 2000}, {2000, 2000}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_COLLINEAR},
      {"two raw at one spot", {{300, 300}, {300, 300}, {1900, 3600}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_COLLINEAR},
      // The third reading 127 raw units off the line through the first two
      // (a horizontal line, so the distance is the Y difference).
      {"raw just too close to a line", {{300, 2000}, {3500, 2000}, {1900, 2127}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_COLLINEAR},
      {"raw just far enough from a line", {{300, 2000}, {3500, 2000}, {1900, 2128}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_OK},
      {"targets on one line", {{300, 300}, {3500, 400}, {1900, 3600}}, {{10, 10}, {120, 160}, {230, 310}},
       TOUCH_CAL_TARGETS_COLLINEAR},
      {"raw X above 4095", {{4096, 300}, {3500, 400}, {1900, 3600}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_BAD_POINT},
      {"raw Y above 4095", {{300, 300}, {3500, 400}, {1900, 4096}}, {{24, 32}, {216, 160}, {120, 288}},
       TOUCH_CAL_BAD_POINT},
      {"target x off the screen", {{300, 300}, {3500, 400}, {1900, 3600}}, {{24, 32}, {240, 160}, {120, 288}},
       TOUCH_CAL_BAD_POINT},
      {"target y off the screen", {{300, 300}, {3500, 400}, {1900, 3600}}, {{24, 32}, {216, 160}, {120, 320}},
       TOUCH_CAL_BAD_POINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Touch_Konstanten_t k = SENTINEL;
    EXPECT_EQ(ZR_Touch_CalCompute(c.raw, c.target, &k), c.expected);
    // On success the record is meant to change, so the comparison applies to the refused cases.
    if (c.expected != TOUCH_CAL_OK) {
      EXPECT_TRUE(SameRecord(k, SENTINEL));
    }
  }
  // A null pointer for readings, targets or result counts as a bad point, and the two calls that
  // do pass a record must leave it as it was.
  Touch_Konstanten_t k = SENTINEL;
  EXPECT_EQ(ZR_Touch_CalCompute(nullptr, good_target, &k), TOUCH_CAL_BAD_POINT);
  EXPECT_EQ(ZR_Touch_CalCompute(good_raw, nullptr, &k), TOUCH_CAL_BAD_POINT);
  EXPECT_EQ(ZR_Touch_CalCompute(good_raw, good_target, nullptr), TOUCH_CAL_BAD_POINT);
  EXPECT_TRUE(SameRecord(k, SENTINEL));
}

TEST_F(TouchTest, SetCalTakesEffectAtTheNextSampleAndGetCalReadsItBack) {
  Touch_Konstanten_t k;
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, TOUCH_CALIBRATION));
  ZR_Touch_GetCal(nullptr);  // ignored

  // x = X / 16, y = Y / 16 (offsets 1, see above).
  const Touch_Konstanten_t scaled = {0.0625f, 0.0f, 1.0f, 0.0f, 0.0625f, 1.0f, 160, 320, 3200, 320, 160, 4000};
  // Held through the change of calibration, so the move from (131, 29) to (101, 201) comes from
  // the coefficients alone.
  sim_touch_press_raw(1600, 3200);
  Poll(2);
  EXPECT_POS(131, 29);  // by the fixed calibration: -123 + 6 + 248, -3 - 323 + 355
  ASSERT_EQ(ZR_Touch_SetCal(&scaled), SUCCESS);
  EXPECT_EQ(SIM_TIM5.DIER, (uint32_t)TIM_IT_Update);  // sampling goes on
  // The new calibration moves the position by 172 rows at once. The jump check drops the first
  // sample and the second one publishes it.
  Poll(2);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  // 1600 / 16 + 1 = 101 and 3200 / 16 + 1 = 201.
  EXPECT_POS(101, 201);
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, scaled));

  // A new start goes back to the fixed calibration.
  sim_touch_release();
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, TOUCH_CALIBRATION));
}

TEST_F(TouchTest, SetCalRefusesCoefficientsTheConversionCannotUse) {
  // NaN compares false with everything, so a range check that merely rejects values above a limit
  // would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    Touch_Konstanten_t k;
  } cases[] = {
      {"erased flash (NaN)", {nan, nan, nan, nan, nan, nan, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
      {"infinite offset", {-0.077f, 0.002f, inf, -0.002f, -0.101f, 355.0f, 0, 0, 0, 0, 0, 0}},
      {"slope too steep", {-0.077f, 0.002f, 248.0f, -0.002f, -4097.0f, 355.0f, 0, 0, 0, 0, 0, 0}},
      {"offset too far", {-0.077f, 0.002f, -16777218.0f, -0.002f, -0.101f, 355.0f, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZR_Touch_SetCal(&c.k), ERROR);
    // Reads the calibration back to show that a refused record has not been taken over even in
    // part.
    Touch_Konstanten_t k;
    ZR_Touch_GetCal(&k);
    EXPECT_TRUE(SameRecord(k, TOUCH_CALIBRATION));
  }
  EXPECT_EQ(ZR_Touch_SetCal(nullptr), ERROR);
  // The limits themselves are usable.
  const Touch_Konstanten_t edge = {TOUCH_CAL_SLOPE_MAX, -TOUCH_CAL_SLOPE_MAX, TOUCH_CAL_OFFSET_MAX, 0, 0,
                                   -TOUCH_CAL_OFFSET_MAX, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ZR_Touch_SetCal(&edge), SUCCESS);
  sim_touch_press_raw(4095, 4095);
  Poll(2);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  // The two steepest slopes cancel in x and leave the largest offset, which is clamped to 239. In
  // y the most negative offset is clamped to 0.
  EXPECT_POS(239, 0);
}

TEST_F(BoardTest, SetCalBeforeInitLeavesTheTimerAlone) {
  const Touch_Konstanten_t k = TOUCH_CALIBRATION;
  EXPECT_EQ(ZR_Touch_SetCal(&k), SUCCESS);
  // Setting a calibration must not switch on the update interrupt when the driver has not been
  // started.
  EXPECT_EQ(SIM_TIM5.DIER, 0u);
  // Also when an earlier start of the driver ran on a board since reset:
  // what the driver knows of its sampling must not outlive the reset.
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  sim_board_reset();
  EXPECT_EQ(ZR_Touch_SetCal(&k), SUCCESS);
  EXPECT_EQ(SIM_TIM5.DIER, 0u);
}

TEST_F(TouchTest, GetRawCountsThePressedSamples) {
  // Recognisable values: while the count is 0 the call must not write to its output.
  Touch_Pixel_t raw = {7, 7};
  EXPECT_EQ(ZR_Touch_GetRaw(&raw), 0u);  // the start-up measurement does not count
  EXPECT_EQ(raw.xp, 7);
  EXPECT_EQ(raw.yp, 7);
  Poll(3);
  EXPECT_EQ(ZR_Touch_GetRaw(&raw), 0u);  // released polls take no reading
  sim_touch_press_raw(1234, 2345);
  Poll(3);
  // The count covers pressed samples, including the first one, whose position near (157, 117) is
  // too far from the origin to be published.
  EXPECT_EQ(ZR_Touch_GetRaw(&raw), 3u);
  EXPECT_EQ(raw.xp, 1234);
  EXPECT_EQ(raw.yp, 2345);
  sim_touch_press_raw(2000, 1000);
  Poll();
  // Passing null returns the count alone, and the following call shows that reading does not use
  // up the sample.
  EXPECT_EQ(ZR_Touch_GetRaw(nullptr), 4u);
  EXPECT_EQ(ZR_Touch_GetRaw(&raw), 4u);
  EXPECT_EQ(raw.xp, 2000);
  EXPECT_EQ(raw.yp, 1000);
  sim_touch_release();
  Poll(2);
  // Releasing neither resets the count nor advances it, so a caller can detect a new sample by
  // comparing counts.
  EXPECT_EQ(ZR_Touch_GetRaw(&raw), 4u);
}

// ---- Serial timing -----------------------------------------------------------------

TEST_F(TouchTest, DriverKeepsEveryMinimumTimeOverStartUpAndPressedSamples) {
  // Checked before the press, so a violation during start-up is reported apart from one during
  // sampling.
  EXPECT_EQ(sim_touch_timing_violations(), 0u);  // start-up measurement
  sim_panel_press(120, 160);
  const uint32_t conversions = sim_touch_conversions();
  Poll(4);
  // Confirms that four full measurements really ran; without them the timing check below would
  // prove little.
  EXPECT_EQ(sim_touch_conversions() - conversions, 4u * 9u);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  // Two single frames sent outside a poll, which have to keep the same minimum times. Their
  // results do not matter here.
  for (uint32_t frame : {0xD00000u, 0x900000u}) (void)P_Touch_Frame(frame);
  EXPECT_EQ(sim_touch_timing_violations(), 0u);
}

