// SPDX-License-Identifier: MIT
// Playing a touch script (sim_script.h) on the simulated board, for the
// simulator front end and for the emulated chip alike: called from the
// board's frame hook, once a virtual millisecond in main-loop context, it
// runs each command when the waits and taps before it have passed (a tap
// holds the finger SIM_TAP_HOLD_MS, then SIM_TAP_AFTER_MS pass), counted
// from the board's reset.
#ifndef SIM_PLAYER_H
#define SIM_PLAYER_H

#include <string>

#include "sim_script.h"

// What playing the script asks of the caller.
typedef struct {
  void (*save)(const sim_cmd_t& cmd);        // save the screen to cmd.path
  void (*fail)(const std::string& message);  // an expect did not hold
  void (*done)(void);                        // the last command has been played
} sim_player_t;

// Plays `script` (kept by the caller) from now on; `player` is called for
// saves, failed expects and the end.
void sim_player_start(const sim_script_t* script, const sim_player_t* player);
// Runs the commands that have fallen due; the frame hook calls it. After
// the last command it calls `done` once.
void sim_player_step(void);
// Whether every command has been played.
bool sim_player_finished(void);
// Expects played so far.
int sim_player_expects(void);

#endif
