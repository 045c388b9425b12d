// SPDX-License-Identifier: MIT
// Touch driver for the ADS7843 on five GPIO pins, serial protocol in
// software, polled from the TIM5 update interrupt every 50 ms.
#include "zr_touch.h"

#include "ads7843.h"
#include "board_touch.h"
#include "zr_timer.h"

volatile Touch_Data_t Touch_Data;
Touch_Kal_t Touch_Kal;

namespace {

// Conversion commands, sent in 24-clock frames: the control byte (start
// bit, channel, 12-bit mode, differential reference, power-down between
// conversions with the pen interrupt enabled), then 16 zero bits during
// which the controller shifts out its result.
const uint32_t FRAME_X = (uint32_t)ADS7843_CONTROL(ADS7843_CHANNEL_X) << 16;  // 0xD00000
const uint32_t FRAME_Y = (uint32_t)ADS7843_CONTROL(ADS7843_CHANNEL_Y) << 16;  // 0x900000
static_assert(FRAME_X == 0xD00000 && FRAME_Y == 0x900000, "the two commands of the frame");
const uint32_t FRAME_CLOCKS = ADS7843_FRAME_CLOCKS;
const uint32_t FIRST_RESULT_CLOCK = ADS7843_FIRST_RESULT_CLOCK;  // rising edges 9..20 carry bits 11..0
const uint32_t LAST_RESULT_CLOCK = ADS7843_LAST_RESULT_CLOCK;

// Serial timing. The ADS7843's minimum times that the frame relies on
// (ads7843.h):
//   tCH   DCLK high                        >= 200 ns
//   tCL   DCLK low                         >= 200 ns
//   tCSS  CS falling to first DCLK rising  >= 100 ns
//   tDS   DIN valid before DCLK rising     >= 100 ns
//   tDH   DIN held after DCLK rising       >=  10 ns (DIN changes only a
//         full clock period later)
//   tDO   DCLK falling to DOUT valid       <= 200 ns: DOUT is read after the
//         next rising edge, a whole low phase (>= tCL) after the fall.
// BUSY is not read: the result bits are taken at fixed clock counts. Each
// minimum is waited for twice over by BOARD_BusyWait alone (the pin writes
// in between only add to it). One pass of its loop is six instructions, 12
// HCLK cycles at 168 MHz, 71.4 ns; the emulated chip, counting executed
// instructions, finds the same six per pass.
//   wait         minimum   x2       passes   waited
//   WAIT_SETUP   100 ns    200 ns   3        36 HCLK, 214 ns  (tCSS, tDS, CS high)
//   WAIT_PHASE   200 ns    400 ns   6        72 HCLK, 429 ns  (tCH, tCL)
// A clock period is then at least 15 passes (1.07 us, under the 2 MHz
// maximum DCLK rate), and the three clocks of the sampling phase last
// 3.2 us, above its 1.5 us acquisition time. One frame waits 3 + 3 +
// 24 x (3 + 6 + 6) + 6 + 6 = 378 passes (27 us); a pressed poll, nine
// frames, 3,402 passes (243 us).
const uint32_t BUSY_WAIT_PASS_HCLK = 12;
const uint32_t HCLK_MHZ = 168;
const uint32_t TIMING_MARGIN = 2;
constexpr uint32_t P_Touch_PassesFor(uint32_t ns) {
  return (ns * HCLK_MHZ * TIMING_MARGIN + 1000 * BUSY_WAIT_PASS_HCLK - 1) / (1000 * BUSY_WAIT_PASS_HCLK);
}
static_assert(ADS7843_T_CSS_NS == ADS7843_T_DS_NS && ADS7843_T_CH_NS == ADS7843_T_CL_NS,
              "one set-up wait and one phase wait serve both minimums");
const uint32_t WAIT_SETUP = P_Touch_PassesFor(ADS7843_T_DS_NS);
const uint32_t WAIT_PHASE = P_Touch_PassesFor(ADS7843_T_CH_NS);
static_assert(WAIT_SETUP == 3 && WAIT_PHASE == 6, "the table above gives the waits");

const int32_t SCREEN_X_MAX = 239;
const int32_t SCREEN_Y_MAX = 319;
const uint16_t MAX_JUMP = 30;      // pixels between two samples of one touch
const uint16_t RAW_FULL = ADS7843_RESULT_MAX;  // every bit read high
const uint16_t RAW_UNSET = 0x8000; // no measurement yet

// Base of the plausibility check: the previous converted sample, kept
// across releases.
uint16_t old_x = 0;
uint16_t old_y = 0;

// Pressed samples since init, counted by the interrupt after it has
// written Touch_Kal.raw; the main loop reads the reading between two equal
// counts.
volatile uint32_t raw_count = 0;

// ---- Pins ------------------------------------------------------------------

typedef struct {
  GPIO_TypeDef* port;
  uint16_t pin;
  GPIOMode_TypeDef mode;
  GPIOPuPd_TypeDef pull;
} TOUCH_PIN_t;

void P_Touch_Delay(uint32_t nCount) { BOARD_BusyWait(nCount); }

void P_Touch_WritePin(GPIO_TypeDef* port, uint16_t pin, BitAction value) {
  if (value == Bit_RESET) {
    GPIO_WriteBitResetReg(port, pin);
  } else {
    GPIO_WriteBitSetReg(port, pin);
  }
}

// The pins are named from the microcontroller's side (board_touch.h names
// them from the controller's).
// Chip select PA15, active low.
void P_Touch_CS(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, value); }
// Serial clock PB4.
void P_Touch_CLK(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, value); }
// PB1, into the controller's data input.
void P_Touch_DOUT(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, value); }
// PB5, from the controller's data output.
uint8_t P_Touch_DIN(void) { return GPIO_ReadInputDataBit(BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN); }
// PB15, the controller's pen interrupt output: low while the panel is pressed.
uint8_t P_Touch_PEN(void) { return GPIO_ReadInputDataBit(BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN); }

void P_Touch_InitIO(void) {
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOA | RCC_AHB1Periph_GPIOB | RCC_AHB1Periph_GPIOC, ENABLE);

  // PC2 is wired to the touch connector but not used; it is kept a
  // pulled-up input so that it never floats.
  const TOUCH_PIN_t pins[] = {
      {BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},   // data to the controller
      {BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},      // data from the controller
      {BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},        // pen line
      {BOARD_TOUCH_SPARE_PORT, BOARD_TOUCH_SPARE_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},
  };
  for (const TOUCH_PIN_t& p : pins) {
    GPIO_InitTypeDef init;
    init.GPIO_Pin = p.pin;
    init.GPIO_Mode = p.mode;
    init.GPIO_Speed = GPIO_Speed_50MHz;
    init.GPIO_OType = GPIO_OType_PP;
    init.GPIO_PuPd = p.pull;
    GPIO_Init(p.port, &init);
  }

  P_Touch_CS(Bit_SET);
  P_Touch_CLK(Bit_RESET);
  P_Touch_DOUT(Bit_RESET);
}

// ---- Poll timer ---------------------------------------------------------------

// 84 MHz / (839 + 1) / (4999 + 1) = 20 Hz, with its update interrupt.
void P_Touch_InitTIM(void) {
  P_Timer_Start(TIM5, RCC_APB1Periph_TIM5, 839, 4999, TIM5_IRQn);
}

uint16_t P_Touch_Distance(uint16_t a, uint16_t b) { return a > b ? (uint16_t)(a - b) : (uint16_t)(b - a); }

int32_t P_Touch_Clamp(int32_t v, int32_t max) {
  if (v > max) return max;
  if (v < 0) return 0;
  return v;
}

// The controller is judged absent when the start-up measurement averaged
// to full scale on both axes while the pen line reads high. Without a
// controller the pulled-up data line reads every bit high and nobody pulls
// the pen line low. A fitted controller never gives this: with the panel
// untouched, its pen detector holds the Y layer at ground between
// conversions, so the X conversion reads near zero; a full-scale X reading
// needs the layers in contact, and contact pulls the pen line low.
bool P_Touch_Absent(void) {
  return Touch_Kal.raw.xp == RAW_FULL && Touch_Kal.raw.yp == RAW_FULL && P_Touch_PEN() != 0;
}

// ---- Calibration -----------------------------------------------------------------

bool P_Touch_Within(float v, float limit) { return v >= -limit && v <= limit; }  // false for NaN

bool P_Touch_CalUsable(const Touch_Konstanten_t& k) {
  return P_Touch_Within(k.A, TOUCH_CAL_SLOPE_MAX) && P_Touch_Within(k.B, TOUCH_CAL_SLOPE_MAX) &&
         P_Touch_Within(k.D, TOUCH_CAL_SLOPE_MAX) && P_Touch_Within(k.E, TOUCH_CAL_SLOPE_MAX) &&
         P_Touch_Within(k.C, TOUCH_CAL_OFFSET_MAX) && P_Touch_Within(k.F, TOUCH_CAL_OFFSET_MAX);
}

// Twice the signed area of the triangle a, b, c.
int64_t P_Touch_Cross(const Touch_Pixel_t& a, const Touch_Pixel_t& b, const Touch_Pixel_t& c) {
  return ((int64_t)a.xp - c.xp) * ((int64_t)b.yp - c.yp) - ((int64_t)b.xp - c.xp) * ((int64_t)a.yp - c.yp);
}

int64_t P_Touch_Square(int64_t v) { return v * v; }

int64_t P_Touch_DistSq(const Touch_Pixel_t& a, const Touch_Pixel_t& b) {
  return P_Touch_Square((int64_t)a.xp - b.xp) + P_Touch_Square((int64_t)a.yp - b.yp);
}

// The third point lies less than TOUCH_CAL_MIN_SPREAD off the line through
// the longest side: its distance is |cross| / longest side.
bool P_Touch_Collinear(const Touch_Pixel_t p[3], int64_t cross) {
  int64_t longest = P_Touch_DistSq(p[0], p[1]);
  if (P_Touch_DistSq(p[1], p[2]) > longest) longest = P_Touch_DistSq(p[1], p[2]);
  if (P_Touch_DistSq(p[2], p[0]) > longest) longest = P_Touch_DistSq(p[2], p[0]);
  return cross == 0 || P_Touch_Square(cross) < P_Touch_Square(TOUCH_CAL_MIN_SPREAD) * longest;
}

int64_t P_Touch_Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Rounds down; b > 0.
int64_t P_Touch_FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One screen axis, s = k1 * X + k2 * Y + k0 through the three points, by
// Cramer's rule on the differences to the third point; `det` is the cross
// product of the raw readings, positive. Each product is truncated towards
// zero on its own when a sample is converted, which loses half a pixel on
// average for a non-zero slope (pixels towards zero: up for a negative
// slope, down for a positive one); k0 is the exact offset with that mean
// loss added back, rounded to a whole pixel, since the conversion drops
// the offset's fraction as well.
void P_Touch_SolveAxis(const Touch_Pixel_t raw[3], const int32_t s[3], int64_t det, float* k1, float* k2, float* k0) {
  const int64_t x02 = (int64_t)raw[0].xp - raw[2].xp, x12 = (int64_t)raw[1].xp - raw[2].xp;
  const int64_t y02 = (int64_t)raw[0].yp - raw[2].yp, y12 = (int64_t)raw[1].yp - raw[2].yp;
  const int64_t s02 = (int64_t)s[0] - s[2], s12 = (int64_t)s[1] - s[2];
  const int64_t n1 = s02 * y12 - s12 * y02;
  const int64_t n2 = x02 * s12 - s02 * x12;
  const int64_t n0 = (int64_t)s[2] * det - (int64_t)raw[2].xp * n1 - (int64_t)raw[2].yp * n2;
  // k0 = n0 / det + (sign(n1) + sign(n2)) / 2, rounded to nearest.
  const int64_t loss = P_Touch_Sign(n1) + P_Touch_Sign(n2);
  *k1 = (float)n1 / (float)det;
  *k2 = (float)n2 / (float)det;
  *k0 = (float)P_Touch_FloorDiv(2 * n0 + loss * det + det, 2 * det);
}

}  // namespace

// ---- Interface -----------------------------------------------------------------

// Also puts the plausibility base back to its power-on value (0, 0): on the
// chip this function runs once after reset, when the base is 0 anyway;
// doing it here lets every start (and every test on a fresh simulated
// board) begin from the same state.
ErrorStatus ZR_Touch_Init(void) {
  Touch_Data.status = TOUCH_RELEASED;
  Touch_Data.pos.xp = 0;
  Touch_Data.pos.yp = 0;
  Touch_Kal.timer_cnt = 0;
  Touch_Kal.raw.xp = RAW_UNSET;
  Touch_Kal.raw.yp = RAW_UNSET;
  Touch_Kal.temp.xp = 0;
  Touch_Kal.temp.yp = 0;
  Touch_Kal.wert = TOUCH_CALIBRATION;
  old_x = 0;
  old_y = 0;
  raw_count = 0;

  P_Touch_InitIO();
  P_Touch_ReadRaw(MW_4);
  if (P_Touch_Absent()) return ERROR;
  P_Touch_InitTIM();
  return SUCCESS;
}

extern "C" void TIM5_IRQHandler(void) {
  // Only the update interrupt is enabled on this timer, so its flag is
  // cleared without testing it.
  TIM_ClearITPendingBit(TIM5, TIM_IT_Update);
  Touch_Kal.timer_cnt++;
  P_Touch_Read();
}

// ---- Measurement ---------------------------------------------------------------

void P_Touch_Read(void) {
  if (P_Touch_PEN() != 0) {
    Touch_Data.status = TOUCH_RELEASED;
    return;
  }
  P_Touch_ReadRaw(MW_4);
  raw_count = raw_count + 1;
  P_Touch_CalcPos();
  if (P_Touch_CheckPos() == SUCCESS) Touch_Data.status = TOUCH_PRESSED;
}

void P_Touch_ReadRaw(TOUCH_MW_t mw) {
  if (mw == MW_NONE) {
    Touch_Kal.raw.xp = P_Touch_Frame(FRAME_X);
    Touch_Kal.raw.yp = P_Touch_Frame(FRAME_Y);
    return;
  }
  // The first conversion after the controller leaves its pen-detect state
  // is taken while the panel is still settling, so it is thrown away; the
  // mean of four then smooths the panel's noise.
  (void)P_Touch_Frame(FRAME_X);
  uint32_t sum_x = 0;
  uint32_t sum_y = 0;
  for (int i = 0; i < 4; i++) {
    sum_x += P_Touch_Frame(FRAME_X);
    sum_y += P_Touch_Frame(FRAME_Y);
  }
  Touch_Kal.raw.xp = (uint16_t)(sum_x >> 2);
  Touch_Kal.raw.yp = (uint16_t)(sum_y >> 2);
}

// Each product is formed in single precision and truncated on its own
// before the integer sum; the calibration was fitted with exactly this
// arithmetic.
void P_Touch_CalcPos(void) {
  const Touch_Konstanten_t& k = Touch_Kal.wert;
  const float XTf = (float)Touch_Kal.raw.xp;
  const float YTf = (float)Touch_Kal.raw.yp;

  float f1 = k.A * XTf;
  float f2 = k.B * YTf;
  int32_t i1 = (int32_t)f1;
  int32_t i2 = (int32_t)f2;
  int32_t i3 = (int32_t)k.C;
  const int32_t XD = i1 + i2 + i3;

  f1 = k.D * XTf;
  f2 = k.E * YTf;
  i1 = (int32_t)f1;
  i2 = (int32_t)f2;
  i3 = (int32_t)k.F;
  const int32_t YD = i1 + i2 + i3;

  Touch_Kal.temp.xp = (uint16_t)P_Touch_Clamp(XD, SCREEN_X_MAX);
  Touch_Kal.temp.yp = (uint16_t)P_Touch_Clamp(YD, SCREEN_Y_MAX);
}

// A sample counts only if it lies within MAX_JUMP pixels of the previous
// one on both axes; either way it becomes the base for the next sample.
ErrorStatus P_Touch_CheckPos(void) {
  ErrorStatus result = SUCCESS;
  if (P_Touch_Distance(Touch_Kal.temp.xp, old_x) > MAX_JUMP || P_Touch_Distance(Touch_Kal.temp.yp, old_y) > MAX_JUMP) {
    result = ERROR;
  }
  old_x = Touch_Kal.temp.xp;
  old_y = Touch_Kal.temp.yp;
  if (result == SUCCESS) {
    Touch_Data.pos.xp = Touch_Kal.temp.xp;
    Touch_Data.pos.yp = Touch_Kal.temp.yp;
  }
  return result;
}

// One conversion: `frame` goes out most significant bit first, each bit
// set up while the clock is low (held a set-up time before the clock
// rises) and taken by the controller on the rising edge. The controller presents each result bit after a falling edge, so
// it is read right after the following rising edge.
uint16_t P_Touch_Frame(uint32_t frame) {
  P_Touch_Delay(WAIT_SETUP);
  P_Touch_CS(Bit_RESET);
  P_Touch_Delay(WAIT_SETUP);

  uint16_t data_in = 0;
  uint16_t maske_in = 0x800;
  uint32_t maske_out = 1UL << (FRAME_CLOCKS - 1);
  for (uint32_t n = 0; n < FRAME_CLOCKS; n++) {
    P_Touch_DOUT((frame & maske_out) != 0 ? Bit_SET : Bit_RESET);
    P_Touch_Delay(WAIT_SETUP);
    P_Touch_CLK(Bit_SET);
    if (n >= FIRST_RESULT_CLOCK && n <= LAST_RESULT_CLOCK) {
      if (P_Touch_DIN() != 0) data_in |= maske_in;
      maske_in >>= 1;
    }
    P_Touch_Delay(WAIT_PHASE);
    P_Touch_CLK(Bit_RESET);
    P_Touch_Delay(WAIT_PHASE);
    maske_out >>= 1;
  }

  P_Touch_Delay(WAIT_PHASE);
  P_Touch_CS(Bit_SET);
  P_Touch_Delay(WAIT_PHASE);
  return data_in;
}

// ---- Calibration -----------------------------------------------------------------

Touch_CalResult_t ZR_Touch_CalCompute(const Touch_Pixel_t raw[3], const Touch_Pixel_t target[3],
                                      Touch_Konstanten_t* k) {
  if (raw == nullptr || target == nullptr || k == nullptr) return TOUCH_CAL_BAD_POINT;
  for (int i = 0; i < 3; i++) {
    if (raw[i].xp > RAW_FULL || raw[i].yp > RAW_FULL) return TOUCH_CAL_BAD_POINT;
    if (target[i].xp > SCREEN_X_MAX || target[i].yp > SCREEN_Y_MAX) return TOUCH_CAL_BAD_POINT;
  }
  int64_t det = P_Touch_Cross(raw[0], raw[1], raw[2]);
  if (P_Touch_Collinear(raw, det)) return TOUCH_CAL_COLLINEAR;
  if (P_Touch_Cross(target[0], target[1], target[2]) == 0) return TOUCH_CAL_TARGETS_COLLINEAR;

  // Numbering the points the other way round turns the sign of every
  // numerator with the determinant; swapping the first two makes it positive.
  Touch_Pixel_t r[3] = {raw[0], raw[1], raw[2]};
  Touch_Pixel_t t[3] = {target[0], target[1], target[2]};
  if (det < 0) {
    r[0] = raw[1];
    r[1] = raw[0];
    t[0] = target[1];
    t[1] = target[0];
    det = -det;
  }
  const int32_t sx[3] = {t[0].xp, t[1].xp, t[2].xp};
  const int32_t sy[3] = {t[0].yp, t[1].yp, t[2].yp};
  Touch_Konstanten_t out;
  P_Touch_SolveAxis(r, sx, det, &out.A, &out.B, &out.C);
  P_Touch_SolveAxis(r, sy, det, &out.D, &out.E, &out.F);
  out.xp1 = raw[0].xp;
  out.yp1 = raw[0].yp;
  out.xp2 = raw[1].xp;
  out.yp2 = raw[1].yp;
  out.xp3 = raw[2].xp;
  out.yp3 = raw[2].yp;
  *k = out;
  return TOUCH_CAL_OK;
}

void ZR_Touch_GetCal(Touch_Konstanten_t* k) {
  if (k != nullptr) *k = Touch_Kal.wert;
}

// The sampling interrupt converts with Touch_Kal.wert, so it is held off
// while the record is replaced (an update falling due meanwhile stays
// pending and is served right after). Whether it runs is read from the
// timer's enable bit, which only init sets and a reset clears, so no copy
// of that fact can disagree with the timer (the simulated board's reset
// clears the timer but not the driver's variables).
ErrorStatus ZR_Touch_SetCal(const Touch_Konstanten_t* k) {
  if (k == nullptr || !P_Touch_CalUsable(*k)) return ERROR;
  const bool sampling = (TIM5->DIER & TIM_IT_Update) != 0;
  if (sampling) TIM_ITConfig(TIM5, TIM_IT_Update, DISABLE);
  Touch_Kal.wert = *k;
  if (sampling) TIM_ITConfig(TIM5, TIM_IT_Update, ENABLE);
  return SUCCESS;
}

// The interrupt writes the reading and then counts it; a count that stays
// the same across the copy means no sample fell in between.
uint32_t ZR_Touch_GetRaw(Touch_Pixel_t* raw) {
  const volatile Touch_Pixel_t& latest = Touch_Kal.raw;
  uint32_t count = 0;
  Touch_Pixel_t copy = {0, 0};
  do {
    count = raw_count;
    copy.xp = latest.xp;
    copy.yp = latest.yp;
  } while (count != raw_count);
  if (count != 0 && raw != nullptr) *raw = copy;
  return count;
}
