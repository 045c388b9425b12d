// SPDX-License-Identifier: MIT
// Touch calibration screen: fits the touch driver's coefficients to the
// panel in hand. It shows three red crosshair targets in turn; the user
// rests a finger or stylus on each until it turns green and lifts it. The
// raw readings taken while the finger rests are averaged, the coefficients
// are computed from them, and a blue check cross appears in the middle of
// the screen: a tap within KOVA_CAL_CHECK_TOL pixels of it keeps the new
// coefficients; a tap beside it (or targets too close to a line) puts the
// previous coefficients back, says so, and the round starts again.
//
// The screen takes the display and the touch panel until it returns. The
// application calls it after KOVA_Init, for example when it finds no
// stored coefficients or from a button's callback, and keeps the result
// with ZR_Touch_GetCal (restored at the next start with ZR_Touch_SetCal).
// The active window is repainted by the next KOVA_Do.
#ifndef KOVA_CALIBRATE_H
#define KOVA_CALIBRATE_H

#include <stdint.h>

#include "zr_touch.h"

#define KOVA_CAL_SAMPLES 8        // resting raw readings averaged per target (50 ms apart)
#define KOVA_CAL_REST_RAW 24      // raw units a resting finger may wander from its first reading
#define KOVA_CAL_CHECK_TOL 3      // pixels the check tap may lie from the check cross, on each axis
#define KOVA_CAL_CROSS 10         // arm length of a crosshair in pixels
#define KOVA_CAL_MESSAGE_MS 1000  // ticks a failed round's message stays before the next round

// The three targets, in the order they are shown (a tenth and nine
// tenths of the screen in, and half-way), and the check cross.
extern const Touch_Pixel_t KOVA_CAL_TARGETS[3];
extern const Touch_Pixel_t KOVA_CAL_CHECK;

// Runs up to `attempts` rounds (0: until one succeeds). True when a check
// tap was accepted: its coefficients are in effect. False when every round
// failed: the coefficients in effect before the call stay.
bool KOVA_CalibrateRun(uint8_t attempts);

#endif
