// SPDX-License-Identifier: MIT
// The demo's steering table, from the demo's layout (main/demo.cpp; the
// geometry is listed in sim/tour.txt's header), in screen pixels.
#include "demo_finger.h"

namespace {

const uint16_t MAIN_WINDOW = 1;

const sim_finger_target_t TARGETS[] = {
    // Main window: the listbox, x 12..139, eight rows of 15 pixels from
    // y = 82, kept 8 pixels in from its sides and 3 from each row's edges;
    // its scroll column x 140..159, y 80..209, upper half up, lower half
    // down. Sixteen items: a run of eight scroll taps reaches either end.
    {MAIN_WINDOW, {20, 130, 82, 201}, 8, 15, 3, 16 - 8, {143, 156, 84, 140}, {143, 156, 150, 206}},
    // Every demo window: the OK button at (30, 190), 50 x 25, 3 pixels in
    // from its frame.
    {0, {33, 76, 193, 211}, 1, 19, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

}  // namespace

const sim_finger_steering_t DEMO_FINGER_STEERING = {TARGETS, sizeof(TARGETS) / sizeof(TARGETS[0])};
