// Touch driver: the ADS7843 resistive touch controller on five GPIO pins,
// with the serial protocol produced in software. TIM5 interrupts every
// 50 ms; while the pen line shows a touch, the driver averages nine
// conversions, converts them to screen pixels with a fixed calibration,
// drops jumps of more than 30 pixels, and publishes the result in
// Touch_Data.
#ifndef ZR_TOUCH_H
#define ZR_TOUCH_H

#include <stdint.h>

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
// pixel x = trunc(A*X) + trunc(B*Y) + trunc(C) and y likewise with D, E,
// F, each product in single precision; then the raw readings of the three
// reference points it was fitted to.
inline constexpr Touch_Konstanten_t TOUCH_CALIBRATION = {-0.077f, 0.002f, 248.238f, -0.002f, -0.101f, 355.533f,
                                                         1685,    625,    2971,     1853,    521,     3166};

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
ErrorStatus ZR_Touch_Init(void);

// Driver internals, reachable for the tests.
void P_Touch_Read(void);
void P_Touch_ReadRaw(TOUCH_MW_t mw);
void P_Touch_CalcPos(void);
ErrorStatus P_Touch_CheckPos(void);
uint16_t P_Touch_Frame(uint32_t frame);

#endif
