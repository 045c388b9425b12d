// SPDX-License-Identifier: MIT
// Touch driver: the ADS7843 resistive touch controller on five GPIO pins,
// with the serial protocol produced in software. TIM5 interrupts every
// 50 ms; while the pen line shows a touch, the driver averages nine
// conversions, converts them to screen pixels with its calibration (a
// fixed one from start-up, or one fitted to the panel in hand with the
// three-point calibration below), drops jumps of more than 30 pixels, and
// publishes the result in Touch_Data.
#ifndef ZR_TOUCH_H
#define ZR_TOUCH_H

#include <stdint.h>

#include "board_touch.h"
#include "stm32f4xx.h"

enum Touch_Status_t : uint8_t { TOUCH_PRESSED = 0, TOUCH_RELEASED = 1 };
enum TOUCH_MW_t : uint8_t { MW_NONE = 0, MW_4 = 1 };

typedef struct {
  uint16_t xp;
  uint16_t yp;
} Touch_Pixel_t;

typedef struct {
  Touch_Status_t status;
  Touch_Pixel_t pos;  // last accepted position in screen pixels
} Touch_Data_t;

typedef struct {
  float A, B, C, D, E, F;
  uint16_t xp1, yp1, xp2, yp2, xp3, yp3;  // raw readings of the calibration points
} Touch_Konstanten_t;

// Fixed panel calibration, loaded into Touch_Kal.wert by ZR_Touch_Init:
// the board's panel fit (board_touch.h), applied as pixel x = trunc(A*X) +
// trunc(B*Y) + trunc(C) and y likewise with D, E, F, each product in single
// precision; then the raw readings of the three reference points.
inline constexpr Touch_Konstanten_t TOUCH_CALIBRATION = {
    BOARD_TOUCH_FIT_A,  BOARD_TOUCH_FIT_B,  BOARD_TOUCH_FIT_C,  BOARD_TOUCH_FIT_D,  BOARD_TOUCH_FIT_E,
    BOARD_TOUCH_FIT_F,  BOARD_TOUCH_REF1_X, BOARD_TOUCH_REF1_Y, BOARD_TOUCH_REF2_X, BOARD_TOUCH_REF2_Y,
    BOARD_TOUCH_REF3_X, BOARD_TOUCH_REF3_Y};

typedef struct {
  uint32_t timer_cnt;   // poll interrupts since init
  Touch_Pixel_t raw;    // last raw measurement
  Touch_Pixel_t temp;   // last converted position, before the plausibility check
  Touch_Konstanten_t wert;
} Touch_Kal_t;

// Written by the TIM5 interrupt, read by the main loop.
extern volatile Touch_Data_t Touch_Data;
extern Touch_Kal_t Touch_Kal;

// Sets up pins, takes one measurement and, if a controller answers, starts
// the 50 ms sampling interrupt. ERROR when no usable controller is fitted.
// Loads TOUCH_CALIBRATION.
ErrorStatus ZR_Touch_Init(void);

// ---- Three-point calibration -------------------------------------------------
//
// A panel mounted a little turned, shifted or stretched needs its own
// coefficients. The application shows three targets, takes the averaged
// raw readings of a finger resting on each (ZR_Touch_GetRaw), computes the
// coefficients with ZR_Touch_CalCompute and puts them in effect with
// ZR_Touch_SetCal; it may keep them in its own flash and restore them with
// ZR_Touch_SetCal after the next start. kova_calibrate.h is such a screen.

enum Touch_CalResult_t : uint8_t {
  TOUCH_CAL_OK = 0,
  TOUCH_CAL_BAD_POINT = 1,          // a raw reading above 4095, a target off the screen, or a null pointer
  TOUCH_CAL_COLLINEAR = 2,          // the raw readings lie on one line or too close to one
  TOUCH_CAL_TARGETS_COLLINEAR = 3,  // the three targets lie on one line
};

// The third raw reading must lie at least this many raw units off the
// line through the other two (about 10 pixels on the fitted panel).
#define TOUCH_CAL_MIN_SPREAD 128

// Coefficients that the conversion can use without overflow: slopes up to
// this many pixels per raw unit, offsets up to this many pixels.
#define TOUCH_CAL_SLOPE_MAX 4096.0f
#define TOUCH_CAL_OFFSET_MAX 16777216.0f

// Solves pixel = A*X + B*Y + C, D*X + E*Y + F through the three raw
// readings and their screen targets (the affine map is exact at all three)
// and writes the coefficients and the raw readings to `k`. The offsets C
// and F are whole pixels and carry the mean loss of the two truncated
// products, so that the truncating conversion lands within a pixel of the
// exact map. Anything but TOUCH_CAL_OK leaves `k` unchanged.
Touch_CalResult_t ZR_Touch_CalCompute(const Touch_Pixel_t raw[3], const Touch_Pixel_t target[3], Touch_Konstanten_t* k);
// Copies the calibration in effect to `k` (null ignored).
void ZR_Touch_GetCal(Touch_Konstanten_t* k);
// Puts `k` in effect from the next sample on. ERROR, with the calibration
// unchanged, for null or a coefficient that is not a number or beyond
// TOUCH_CAL_SLOPE_MAX / TOUCH_CAL_OFFSET_MAX (erased flash reads as NaN).
ErrorStatus ZR_Touch_SetCal(const Touch_Konstanten_t* k);
// Copies the latest averaged raw reading of a pressed panel to `raw` and
// returns the number of pressed samples taken since ZR_Touch_Init (0:
// none yet, `raw` untouched); a new number means a new reading. Safe
// against the sampling interrupt.
uint32_t ZR_Touch_GetRaw(Touch_Pixel_t* raw);

// Driver internals, reachable for the tests.
void P_Touch_Read(void);
void P_Touch_ReadRaw(TOUCH_MW_t mw);
void P_Touch_CalcPos(void);
ErrorStatus P_Touch_CheckPos(void);
uint16_t P_Touch_Frame(uint32_t frame);

#endif
