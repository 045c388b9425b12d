// SPDX-License-Identifier: MIT
// The demo's steering of the random finger (sim_finger.h): where its taps
// keep the demo's windows switching. Used by the demo's soak on the
// simulated board and by kova_emu's soak of the demo firmware.
#ifndef DEMO_FINGER_H
#define DEMO_FINGER_H

#include "sim_finger.h"

// Targets, in this order: the main window's listbox (its rows and its
// scroll column), then the OK button of every demo window.
enum DEMO_FINGER_TARGET_t : uint8_t { DEMO_FINGER_LIST = 0, DEMO_FINGER_OK = 1 };

extern const sim_finger_steering_t DEMO_FINGER_STEERING;

#endif
