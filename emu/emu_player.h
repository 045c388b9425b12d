// Touch scripts (the simulator's format, sim/sim_script.h) played on the
// board of the emulated chip, with the simulator front end's timing: the
// board's frame hook, once a virtual millisecond in main-loop context, runs
// each command when the waits and taps before it have passed (a tap holds
// the finger SIM_TAP_HOLD_MS, then SIM_TAP_AFTER_MS pass), counted from
// the board's reset.
#ifndef EMU_PLAYER_H
#define EMU_PLAYER_H

#include <string>

#include "sim_script.h"

// What playing the script asks of the caller.
typedef struct {
  void (*save)(const sim_cmd_t& cmd);        // save the screen to cmd.path
  void (*fail)(const std::string& message);  // an expect did not hold
  void (*done)(void);                        // the last command has been played
} emu_player_t;

// Plays `script` (kept by the caller) from now on.
void emu_player_start(const sim_script_t* script, const emu_player_t* player);

#endif
