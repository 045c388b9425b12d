// SPDX-License-Identifier: MIT
// Touch driver: sampling from the TIM5 update interrupt every 50 ms,
// averaging, calibration and plausibility check, one code path whatever
// the wiring. How a conversion frame reaches the controller and how the
// pen line is read is the board's wiring, built from one of the files in
// touch/ (touch/zr_touch_bus.h).
#include "zr_touch.h"

#include "ads7843.h"
#include "touch/zr_touch_bus.h"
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
