// SPDX-License-Identifier: MIT
// A finger on a screen pixel, as touch scripts and tests put it, turned
// into the touch model's readings.
//
// On the fitted panel (the board's, the power-on state) a pixel gives the
// readings that the driver's fixed calibration, the board panel's fit
// applied with the driver's truncating arithmetic, maps back onto exactly
// this pixel: `press 120 160` lands on (120, 160). The truncated
// arithmetic never yields nine pixels (where both of its small cross terms
// step at once): pressing one of them presses a direct neighbour instead,
// and sim_panel_raw_for_pixel returns false for it. On a skewed panel
// (sim_touch_set_panel) a pixel gives what that panel reads at the pixel's
// centre.
#ifndef SIM_PANEL_H
#define SIM_PANEL_H

#include <stdint.h>

// Place, move or lift (sim_touch_release) a finger at a screen pixel;
// pixels beyond the screen are taken at its nearest edge.
void sim_panel_press(uint16_t x, uint16_t y);
void sim_panel_move(uint16_t x, uint16_t y);
// The raw readings of a finger on pixel (x, y). On the fitted panel those
// that the fixed calibration maps onto (x, y), false if none exists; on a
// skewed panel its readings, false if they lie beyond 0..4095 (the values
// written are then kept in range, as a press takes them). False for a
// pixel off the screen. Null pointers are ignored.
bool sim_panel_raw_for_pixel(uint16_t x, uint16_t y, uint16_t* raw_x, uint16_t* raw_y);

#endif
