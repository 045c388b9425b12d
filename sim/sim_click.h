// SPDX-License-Identifier: MIT
// The mouse as the finger, for the simulator's window and the browser page
// alike: "a click always counts". A real finger rests on the panel for
// tens of milliseconds, but a mouse button can go down and up within one
// millisecond, between two touch samples, and the library would never see
// the press. So each change of the finger (down or up) is handed to the
// board only once the one before it has been seen by the library's touch
// poll (the core's snapshot shows it), or, for a program that does not run
// the poll (a calibration screen reads the driver itself), once
// SIM_CLICK_MAX_WAIT_MS of board time have passed. Changes that come
// meanwhile wait in order; moves of a finger that is down go through at
// once when nothing waits, and otherwise only the last one is kept.
#ifndef SIM_CLICK_H
#define SIM_CLICK_H

#include <stdint.h>

#include "sim_script.h"

#define SIM_CLICK_MAX_WAIT_MS 500U

// Hands a change to the board: SIM_CMD_PRESS, SIM_CMD_MOVE (x, y in screen
// pixels) or SIM_CMD_RELEASE.
typedef void (*sim_click_apply_t)(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y);

// Starts afresh with the finger lifted and nothing waiting; `apply` is
// called for every change that reaches the board.
void sim_click_start(sim_click_apply_t apply);
// A change of the mouse, in the order they come; other kinds are ignored.
void sim_click_input(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y);
// Hands on what may go now; the frame hook calls it every millisecond.
void sim_click_step(void);
// Nothing waits and the library has seen the finger as it is now.
bool sim_click_settled(void);

#endif
